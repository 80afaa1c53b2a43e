#pragma once
// AINamesGenerator::Utils: names for the made-up players of the leaderboard, from the
// text "Texts/NamesList" (assets/Texts/NamesList.json: {"names": ["...", ...]}), read on
// first use and kept for the run. A missing or unreadable text leaves the list empty
// (with a warning), and every name asked for is then "".

#include <string>
#include <vector>

#include "engine/core/json_record.h"
#include "engine/core/status.h"

namespace AINamesGenerator {

struct NamesList {
    std::vector<std::string> names;
};
ANTLINE_RECORD(NamesList, names)

class Utils {
  public:
    static constexpr const char* PATH = "Texts/NamesList";

    // The list, read on first use.
    static const NamesList& namesList();
    // A uniformly random name; "" when the list is empty.
    static std::string GetRandomName();
    // `nbNames` distinct entries of the list, drawn uniformly. Asking for more than the
    // list holds is refused: "Asking for more random names than there actually are!".
    static engine::Result<std::vector<std::string>> GetRandomNames(int nbNames);
};

}  // namespace AINamesGenerator
