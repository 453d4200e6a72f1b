/*
 * Decodes rows of the prefs table into typed values and recovers what it can from a damaged file.
 * salvageRows() opens the file through openImmutable(), whose URI comes from sqliteUri(), then
 * runs walk() forwards and, after an error, backwards. Both walks decode with storedRow() and fill
 * one map, so a row met twice is kept once.
 */
#include "platform/desktop/SqliteRows.h"

#include <sqlite3.h>

#include <climits>
#include <limits>
#include <map>

namespace fs = std::filesystem;

namespace platform {

std::optional<StoredEntry> storedRow(sqlite3_stmt* statement) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (!keyText) return std::nullopt;
    // The byte count, rather than the terminating zero, sets the length, so a key with a zero byte
    // inside stays whole.
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const std::string_view kind = kindText ? kindText : "";
    // The type is read before the value, because SQLite leaves it undefined once a column has been
    // converted.
    const int type = sqlite3_column_type(statement, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
        // A number outside the range of int, such as 3000000000, is not cut down to fit; the row
        // counts as undecodable.
        if (v >= INT_MIN && v <= INT_MAX) return StoredEntry{std::move(key), static_cast<int>(v)};
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        // A value stored as an integer is accepted as well: 2 reads as 2.0.
        return StoredEntry{std::move(key), static_cast<float>(sqlite3_column_double(statement, 2))};
    } else if (kind == "float" && type == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return StoredEntry{std::move(key), std::numeric_limits<float>::quiet_NaN()};
    } else if (kind == "string" && type == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        return StoredEntry{std::move(key),
                           std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)))};
    }
    return std::nullopt;
}

std::string sqliteUri(const fs::path& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // A '?' is 0x3F, so the digits at 3 and 15 give %3F. c is unsigned, which keeps the
            // shifted index within 0 to 15 for bytes above 127.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

int openImmutable(const fs::path& file, sqlite3** db) {
    // SQLITE_OPEN_URI is what makes SQLite read the query part of the name. The caller must close
    // db even when opening fails.
    return sqlite3_open_v2(sqliteUri(file, "immutable=1").c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
}

namespace {

// Walks the table in one direction, keeping what decodes, until the end or the first error.
bool walk(sqlite3* db, const char* sql, std::map<std::string, StoredValue>& rows, std::size_t& unreadable) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        // emplace keeps a value already present, so the backward walk only adds keys that the
        // forward walk did not reach.
        if (auto row = storedRow(statement))
            rows.emplace(std::move(row->key), std::move(row->value));
        else
            ++unreadable;
    }
    sqlite3_finalize(statement);
    // An error ends the loop just as the last row does; the rows gathered so far stay in the map.
    return code == SQLITE_DONE;
}

}  // namespace

SalvagedRows salvageRows(const fs::path& file) {
    SalvagedRows out;
    sqlite3* db = nullptr;
    if (openImmutable(file, &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and closing a null one does
        // nothing.
        sqlite3_close(db);
        return out;
    }
    std::map<std::string, StoredValue> rows;
    std::size_t unreadableForward = 0, unreadableBackward = 0;
    // NOT INDEXED keeps SQLite off the key index, which may be what is broken.
    out.complete =
        walk(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid", rows, unreadableForward);
    // complete keeps the result of the forward walk, even if the backward one reaches its end.
    if (!out.complete)
        walk(db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid DESC", rows,
             unreadableBackward);
    sqlite3_close(db);
    // Both walks can meet the same bad row, so the larger count is taken, not the sum: 3 and 2
    // give 3.
    out.unreadable = std::max(unreadableForward, unreadableBackward);
    // The map puts the entries in key order, not in the order of the table.
    for (auto& [key, value] : rows) out.entries.push_back({key, std::move(value)});
    return out;
}

}  // namespace platform
