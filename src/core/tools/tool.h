#pragma once

namespace kwy {

// The drawing tools of the tool panel, in the order of their buttons. Exactly
// one is pressed at a time; the editors read it while they draw.
enum class Tool { Pen, Line, Rect, Fill, Select, ColorPick };
inline constexpr int ToolCount = 6;

// What the fill tool fills: the area of the clicked word around the pixel,
// or that word everywhere in the extent or selection, as Alt does with the
// other tools (where the window manager leaves Alt and a click alone).
enum class FillMode { Area, Everywhere };

// Whether setting a mouse colour also selects its type in the slot's type
// list; not while the user chooses in that list.
enum class TypeList { Update, Keep };

} // namespace kwy
