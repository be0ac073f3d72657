#pragma once
// Texts compared as people read them: the pt_BR collator, letter case ignored. For texts of
// printable ASCII and Latin letters up to U+017F (nearly every title and name in a catalogue)
// the collator's answer is worked out from per-character weights taken from the collator itself,
// without running it.
#include <QCollator>
#include <QStringView>
#include <optional>
#include <string_view>

namespace db {

const QCollator& readersCollator();

// The sign of readersCollator().compare(left, right) for two such texts (0 where the collator
// cannot tell them apart), or nullopt when either holds another character: ask the collator.
std::optional<int> latinOrder(std::string_view leftUtf8, std::string_view rightUtf8);
std::optional<int> latinOrder(QStringView left, QStringView right);

} // namespace db
