#pragma once
// `rescue replay FILE...`: plays level replays headless and says how each ended and whether
// it ended where its run did; `rescue demo --record DIR` writes them (writeLevelReplay).
#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/replay/Replay.h"

namespace driver {

// 0 when every replay ended in its recorded state, 1 when one did not, 2 when one was
// refused (unreadable, damaged, other content).
int runReplays(const std::vector<std::string>& files, const std::string& contentDir,
               std::ostream& out, std::ostream& err);

// Writes `replay` to DIR/<level>.rpl ("city-03.rpl"); throws rt::ReplayError when it cannot.
std::string writeLevelReplay(const std::string& dir, const rt::Replay& replay);

}  // namespace driver
