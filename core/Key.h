#pragma once
// The keys the questionnaire flow tells apart; the screens name every other
// key Other.

namespace kolt {

enum class Key { Enter, Escape, Other };

}  // namespace kolt
