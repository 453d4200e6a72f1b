/*
 * Loads and saves one JSON document, reporting failures through the return value and error text as
 * well as the log. read renames text that does not parse through setAside; a caller that finds
 * valid JSON of the wrong shape calls setAside itself. write puts the whole text into a
 * neighbouring temporary file and then renames it over the target.
 */
#include "platform/desktop/JsonDataFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

JsonDataFile::Read JsonDataFile::read(nlohmann::json& out, std::string& error) const {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return Read::Missing;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        error = "cannot read " + path_.string();
        engine::logError(error, "; starting from the defaults");
        return Read::Bad;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value, so out is overwritten even
    // when the result is Bad.
    out = nlohmann::json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        error = path_.string() + ": not valid JSON";
        setAside("not valid JSON");
        return Read::Bad;
    }
    return Read::Ok;
}

void JsonDataFile::setAside(const std::string& why) const {
    auto bad = path_;
    // Added to the full name: save.json becomes save.json.bad.
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(path_, bad, ec);
    if (ec)
        engine::logError(path_.string(), ": ", why, "; starting from the defaults (could not keep it as ",
                         bad.string(), ": ", ec.message(), ")");
    else
        engine::logError(path_.string(), ": ", why, "; starting from the defaults, the file is kept as ",
                         bad.string());
}

bool JsonDataFile::write(const nlohmann::json& doc, std::string& error) const {
    std::error_code ec;
    // An error here is not tested, because opening the temporary file then fails and is reported
    // below.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    auto tmp = path_;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Flushing before the test brings buffered write errors to light while the old document is
        // still untouched. The inner scope then closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            engine::logError(error);
            return false;
        }
    }
    std::filesystem::rename(tmp, path_, ec);
    if (ec) {
        error = "cannot replace " + path_.string() + ": " + ec.message();
        engine::logError(error);
        return false;
    }
    return true;
}

}  // namespace platform
