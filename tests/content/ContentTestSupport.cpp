#include "ContentTestSupport.h"

namespace content_test {

// Declared next to the class, as game components do.
ENGINE_REGISTER(Probe, "Probe", field("count", &Probe::count), field("speed", &Probe::speed),
                field("precise", &Probe::precise), field("flag", &Probe::flag), field("label", &Probe::label),
                field("offset", &Probe::offset), field("tint", &Probe::tint), field("mode", &Probe::mode),
                field("target", &Probe::target), field("peer", &Probe::peer), field("effect", &Probe::effect),
                field("counts", &Probe::counts), field("points", &Probe::points),
                field("targets", &Probe::targets), field("modes", &Probe::modes),
                field("palette", &Probe::palette))

}  // namespace content_test
