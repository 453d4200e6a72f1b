/*
 * Maps each ValueKind to its fixed name; a value outside the enum falls through to "unknown".
 */
#include "platform/KeyValueStore.h"

namespace platform {

const char* kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
    }
    return "unknown";
}

}  // namespace platform
