#pragma once
// The program's own pictures for the choice boxes and the button glyphs.

#include "IndexedImage.h"

namespace kolt::artwork {

// 18 x 14 on silver: the empty and the ticked choice box.
IndexedImage UncheckBox();
IndexedImage CheckBox();

// Two-state glyphs on olive: the enabled cell, then its greyed form.
IndexedImage EnterGlyph();     // 36 x 18, green tick
IndexedImage ExitGlyph();      // 36 x 18, red tick
IndexedImage CalendarGlyph();  // 32 x 16, calendar page for the first of the month

}  // namespace kolt::artwork
