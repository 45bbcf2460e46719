#include "ContentCatalogue.h"

#include "ResultsColumns.h"
#include "Utf8.h"

namespace kolt::report {

int ContentCatalogue::Intern(const Content& content) {
    std::string key;
    for (const TopicContent& topic : content) {
        key += topic.label;
        key += '\0';
        for (const std::string& s : topic.sentences) {
            key += s;
            key += '\0';
        }
    }
    auto [it, added] = index_.emplace(std::move(key), static_cast<int>(contents_.size()));
    if (added) {
        // Made valid UTF-8 once here rather than in every sidecar that repeats it.
        Content clean = content;
        for (TopicContent& topic : clean) {
            topic.label = Utf8::Repaired(topic.label);
            for (std::string& s : topic.sentences) s = Utf8::Repaired(s);
        }
        contents_.push_back(std::move(clean));
    }
    return it->second;
}

std::string SentenceId(int sentence) {
    const int perSide = kSentencesPerTopic / 2;
    return ResultsColumns::SentenceId(sentence < perSide ? ResultsColumns::kLeftSide : ResultsColumns::kRightSide,
                                      sentence % perSide + 1);
}

}  // namespace kolt::report
