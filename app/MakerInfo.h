#pragma once
// Who makes Tavrin and where to reach them: the help commands and the about
// box take these from here and nowhere else.

namespace tavrin {

inline constexpr const char* kProgramTitle = "Tavrin 1.0";
inline constexpr const char* kMakerName = "Orvane";
// "Check for a new version" opens this page.
inline constexpr const char* kMakerDownloadPage = "https://tavrin.example.org/download/";
// "Send E-mail to author" writes to this mailbox.
inline constexpr const char* kMakerMailbox = "support@tavrin.example.org";
inline constexpr const char* kMailSubject = "About Tavrin 1.0";
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 Orvane";
inline constexpr const char* kLicenceLine = "Free software under the GNU General Public License, version 3 or later.";

}  // namespace tavrin
