#pragma once
#include <QLatin1StringView>
#include <QStringView>
#include <optional>
#include <string_view>
#include <vector>

// Names of files that carry their own data (a save's temporaries and journal, the history's
// texts) are read at every start, before the first frame: read by hand, not by regular
// expressions, whose compiling alone cost more than all the reading and loaded a library's
// pages for nothing else.
//
// The fields of `name` when it is `prefix`, then fields joined by `separator`, then `suffix`,
// each as `kinds` says, in order: 'd' one or more ASCII digits, 'x' exactly sixteen lowercase
// hexadecimal digits, '*' (first only) any non-empty run without an LF, separators included;
// one LF may end the name. The fields are read from the right, so a '*' takes every separator
// the others leave. Nothing when the name is of another shape.
std::optional<std::vector<QStringView>> NameFields(QStringView name, QLatin1StringView prefix,
                                                   QChar separator, QLatin1StringView suffix,
                                                   std::string_view kinds);
