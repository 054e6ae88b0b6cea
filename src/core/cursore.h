#pragma once
// The mouse pointer around long work: hourglass before, normal arrow after.

namespace velmo::core {

// Lets pending window events run, then shows the hourglass.
void CursoreAttesa();
// Lets pending window events run, then restores the normal pointer.
void CursoreNormale();

} // namespace velmo::core
