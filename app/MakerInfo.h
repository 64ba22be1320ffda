#pragma once
// Who makes Tavrin and where to reach them: the help commands and the about
// box take these from here and nowhere else.

#include <QtGlobal>

namespace tavrin {

inline constexpr const char* kProgramTitle = "Tavrin 1.0";
inline constexpr const char* kMakerName = "Orvane";
// The project's address as the build configured it (TAVRIN_REPOSITORY_URL,
// the AppStream file's home page): About shows it, and "Check for a new
// version" and "Send E-mail to author" open it, where its releases and its
// issues are. Empty when the build set none.
inline constexpr const char* kProjectAddress = TAVRIN_PROJECT_URL;
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 Orvane";
// Translated where it is shown (About).
inline constexpr const char* kLicenceLine =
    QT_TRANSLATE_NOOP("tavrin::AboutDialog", "Free software under the GNU General Public License, version 3 or later.");

}  // namespace tavrin
