#pragma once

namespace kwy {

// The drawing tools of the tool panel, in the order of their buttons. Exactly
// one is pressed at a time; the editors read it while they draw.
enum class Tool { Pen, Line, Rect, Fill, Select, ColorPick };
inline constexpr int ToolCount = 6;

// Whether setting a mouse colour also selects its type in the slot's type
// list; not while the user chooses in that list.
enum class TypeList { Update, Keep };

} // namespace kwy
