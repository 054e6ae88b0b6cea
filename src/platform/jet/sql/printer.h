#pragma once
// Prints a parsed statement in SQLite's dialect. Internal to the translator.

#include "syntax.h"
#include "translator.h"

namespace velmo::jet::sql {

// Throws SyntaxError for what cannot be printed (a bad date literal, an unknown
// function, a wrong number of arguments).
// `dialect` is the connection's; a statement whose syntax shows its dialect is read in it.
Translation printStatement(const Statement& statement, const Schema& schema, Dialect dialect);

// Names of the functions registerFunctions() adds; the printed statements call only
// these and SQLite's own.
namespace fn {
inline constexpr const char* Now = "jet_now";
inline constexpr const char* Date = "jet_date";
inline constexpr const char* Time = "jet_time";
inline constexpr const char* Add = "jet_add";
inline constexpr const char* Sub = "jet_sub";
inline constexpr const char* Cat = "jet_cat";
inline constexpr const char* Text = "jet_text";
inline constexpr const char* DateText = "jet_datetext";
inline constexpr const char* Like = "jet_like";
} // namespace fn

} // namespace velmo::jet::sql
