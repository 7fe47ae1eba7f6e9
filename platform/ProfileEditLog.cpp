/*
 * Applies single edits to a parse, and keeps a batch's edits compactly so they can be replayed on
 * a parse read again from the file. Add records a SetValue or RemoveKey by the key line it
 * changed, and folds edits on consecutive lines of one section into a run. A PutKeysFirst edit is
 * copied whole, since the lines it touched do not hold it. ForEachEdit rebuilds every other edit
 * from the present text of its lines in `source`, so that parse must still hold the records the
 * log names. ApplyTo and TouchSameState both walk the edits through ForEachEdit.
 */
#include "platform/ProfileEditLog.h"

#include <algorithm>

namespace platform {

ProfileText::EditedLines ApplyEdit(ProfileText& text, const ProfileEdit& edit) {
  switch (edit.kind) {
    case ProfileEdit::Kind::SetValue:
      return text.SetValue(edit.section, edit.key, edit.value);
    case ProfileEdit::Kind::RemoveKey:
      return text.RemoveKey(edit.section, edit.key);
    case ProfileEdit::Kind::RemoveSection:
      return text.RemoveSection(edit.section);
    case ProfileEdit::Kind::PutKeysFirst:
      return text.PutKeysFirst(edit.section, *edit.identifyingNames, *edit.keys);
  }
  return {};
}

void ProfileEditLog::Add(const ProfileEdit& edit, const ProfileText::EditedLines& lines) {
  if (edit.kind == ProfileEdit::Kind::PutKeysFirst) {
    // For this kind, `section` is the index into FKeysFirst, `lines` is 1 and firstLine goes
    // unused.
    FEntries.push_back({edit.kind, static_cast<uint32_t>(FKeysFirst.size()), 0, 1});
    FKeysFirst.push_back({std::string(edit.section), *edit.identifyingNames, *edit.keys});
    return;
  }
  if (!FEntries.empty()) {
    Entry& last = FEntries.back();
    if (last.kind == edit.kind && edit.kind != ProfileEdit::Kind::RemoveSection &&
        last.section == lines.section && lines.key >= last.firstLine) {
      if (last.firstLine + last.lines == lines.key) {
        ++last.lines;
        return;
      }
      // A value written again into a line of the run: the run tells it from the line's
      // present text already.
      if (edit.kind == ProfileEdit::Kind::SetValue && lines.key < last.firstLine + last.lines)
        return;
    }
  }
  // Anything else opens a new run, such as a key line before the run or one in another section.
  FEntries.push_back({edit.kind, lines.section, lines.key, 1});
}

void ProfileEditLog::Clear() {
  FEntries.clear();
  FKeysFirst.clear();
}

// Tells `visit` each kept edit, in order, its texts taken from `source`.
template <typename Visit>
void ProfileEditLog::ForEachEdit(const ProfileText& source, Visit visit) const {
  for (size_t i = 0; i < FEntries.size(); ++i) {
    const Entry& entry = FEntries[i];
    if (entry.kind == ProfileEdit::Kind::PutKeysFirst) {
      const KeysFirst& keysFirst = FKeysFirst[entry.section];
      if (!visit(ProfileEdit{
              entry.kind, keysFirst.section, {}, {}, &keysFirst.identifyingNames, &keysFirst.keys}))
        return;
      continue;
    }
    const std::string_view section = source.SectionNameAt(entry.section);
    if (entry.kind == ProfileEdit::Kind::RemoveSection) {
      if (!visit(ProfileEdit{entry.kind, section})) return;
      continue;
    }
    for (uint32_t line = entry.firstLine; line != entry.firstLine + entry.lines; ++line) {
      // The stored value is everything after "=", untrimmed, so blanks and quotes are replayed
      // byte for byte.
      if (!visit(
              ProfileEdit{entry.kind, section, source.KeyNameAt(line), source.StoredValueAt(line)}))
        return;
    }
  }
}

ProfileEditLog ProfileEditLog::ApplyTo(const ProfileText& source, ProfileText& target) const {
  // The result names lines of `target`, so later walks of it must take `target` as their source.
  ProfileEditLog applied;
  ForEachEdit(source, [&](const ProfileEdit& edit) {
    const ProfileText::EditedLines lines = ApplyEdit(target, edit);
    // Edits that changed nothing in `target` are not kept.
    if (lines.Changed()) applied.Add(edit, lines);
    return true;
  });
  return applied;
}

bool ProfileEditLog::TouchSameState(const ProfileText& source, const ProfileText& before,
                                    const ProfileText& now) const {
  auto sameKey = [&](std::string_view section, std::string_view key) {
    // Comparing the optionals counts a key missing from both parses as unchanged.
    return before.Value(section, key) == now.Value(section, key);
  };
  auto sameSection = [&](std::string_view section) {
    const std::vector<std::string> keys = before.KeyNames(section);
    // Names are compared in order, so a reordering alone counts as a change.
    return keys == now.KeyNames(section) &&
           std::all_of(keys.begin(), keys.end(),
                       [&](const std::string& key) { return sameKey(section, key); });
  };
  bool same = true;
  // The walk stops at the first edit whose keys differ, because the visitor returns false.
  ForEachEdit(source, [&](const ProfileEdit& edit) {
    switch (edit.kind) {
      case ProfileEdit::Kind::SetValue:
      case ProfileEdit::Kind::RemoveKey:
        same = sameKey(edit.section, edit.key);
        break;
      case ProfileEdit::Kind::RemoveSection:
        // Every block goes, also one that a writer without the lock appended.
        same = before.KeyLinesOfEveryBlock(edit.section) == now.KeyLinesOfEveryBlock(edit.section);
        break;
      case ProfileEdit::Kind::PutKeysFirst:
        same = sameSection(edit.section);
        break;
    }
    return same;
  });
  return same;
}

}  // namespace platform
