#include "level/DAILOGUEMANAGER.h"

#include <vector>

void DAILOGUEMANAGER::registerType() {
    // The queue reads and writes as a list, oldest first.
    rt::TypeRegistry::global().add<DAILOGUEMANAGER>().property<std::vector<std::string>>(
        "sentences",
        [](DAILOGUEMANAGER& d) {
            return std::vector<std::string>(d.sentences.begin(), d.sentences.end());
        },
        [](DAILOGUEMANAGER& d, std::vector<std::string> v) {
            d.sentences.assign(v.begin(), v.end());
        });
}
