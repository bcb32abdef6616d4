#pragma once
// Code points of the bundled Material Icons font.

#include <QChar>

namespace zeriko::icons {

inline constexpr char16_t kInfoOutline = 0xe88f;
inline constexpr char16_t kRecordVoiceOver = 0xe91f;   // person speaking
inline constexpr char16_t kWorkspacePremium = 0xe7af;  // premium badge
inline constexpr char16_t kLogout = 0xe9ba;
inline constexpr char16_t kLogin = 0xea77;
inline constexpr char16_t kCheck = 0xe5ca;
inline constexpr char16_t kHourglass = 0xe88b;
inline constexpr char16_t kTimer = 0xe425;
inline constexpr char16_t kMic = 0xe029;
inline constexpr char16_t kStop = 0xe047;
inline constexpr char16_t kCopy = 0xe14d;
inline constexpr char16_t kVolumeUp = 0xe050;     // speaker
inline constexpr char16_t kAutoAwesome = 0xe65f;  // sparkles
inline constexpr char16_t kCheckCircleOutline = 0xe92d;
inline constexpr char16_t kKeyboardOutline = 0xf028;
inline constexpr char16_t kKeyboardHide = 0xe31a;
inline constexpr char16_t kMailOutline = 0xe0e1;   // envelope
inline constexpr char16_t kLockOutline = 0xe899;   // padlock
inline constexpr char16_t kSupportAgent = 0xf0e2;  // person with a headset
inline constexpr char16_t kStarOutline = 0xf06f;

inline constexpr const char* kIconFamily = "Material Icons";

}  // namespace zeriko::icons
