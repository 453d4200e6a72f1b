#include "engine/core/Log.h"

int main() {
    engine::logInfo("pinfish starting");
    return 0;
}
