#include "platform/repair/keys.h"

namespace platform::repair {

Lines::Lines(std::string_view, Ini::Comments) {}

bool takeBackKeys(Ini&, const Lines&, const std::string&, const std::vector<std::string>&) { return false; }

} // namespace platform::repair
