#pragma once

namespace kwy {

// Whether text `number` belongs to the designed catalogue of texts, which
// language files made by users for the designed program hold. The texts the
// program has added since are not in their files: where one lacks such a
// text, the program's own English stands in for it, and only a designed text
// that is missing counts as missing.
bool IsDesignedText(int number);

} // namespace kwy
