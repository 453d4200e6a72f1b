#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A row of "SELECT key, kind, value FROM prefs" as a stored value; nothing when the kind and the
// stored type do not agree (the row is then skipped by whoever reads it).
std::optional<StoredEntry> storedRow(sqlite3_stmt* statement);

// A file: URI for PATH with QUERY ("immutable=1"), escaped so that no character of the path can
// add a parameter.
std::string sqliteUri(const std::filesystem::path& path, const char* query);

// Opens FILE for reading only, without making or touching any side file: as read-only as a file
// in a folder nobody may write gets. A write-ahead log beside it is not read.
int openImmutable(const std::filesystem::path& file, sqlite3** db);

// Every row of a damaged store that can still be read: the table is walked forwards and, past a
// bad page, backwards from its end, so one broken page costs only the rows on it. An index is
// never used, since a damaged key index is the most common damage. Unreadable counts the rows
// whose values did not decode.
struct SalvagedRows {
    std::vector<StoredEntry> entries;
    std::size_t unreadable = 0;
    bool complete = false;  // the walk reached the end without an error
};
SalvagedRows salvageRows(const std::filesystem::path& file);

}  // namespace platform
