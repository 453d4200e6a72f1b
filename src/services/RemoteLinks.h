#pragma once
#include <string>

namespace game {

// The links of the remote documents that the web views open (the exit page, more games). The
// session orchestrator holds the documents' settings and registers itself while it lives; until
// one does, instance() is null and the web views have no page to open.
class RemoteLinks {
  public:
    virtual ~RemoteLinks() = default;

    static RemoteLinks* instance() { return instance_; }
    static void setInstance(RemoteLinks* links);
    // Clears only when it is the registered one.
    static void clearInstance(const RemoteLinks* links);

    // The documents' ExitLink and MgLink; empty when a document has none.
    virtual std::string exitLink() = 0;
    virtual std::string moreGamesLink() = 0;

  private:
    static inline RemoteLinks* instance_ = nullptr;
};

}  // namespace game
