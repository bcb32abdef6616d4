#include "zeriko_app.h"

#include "theme.h"
#include "zeriko_screen.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>

namespace zeriko {

void ZerikoApp::applyTheme(const QString& assetDir) {
    const QDir fonts(assetDir + QStringLiteral("/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.absoluteFilePath(file));
    // The family is asked for by its short name everywhere.
    QFont::insertSubstitution(QStringLiteral("NotoNaskhArabic"), QStringLiteral("Noto Naskh Arabic"));
    QApplication::setFont(theme::arabicFont(14));
    QApplication::setPalette(theme::paletteFor(theme::schemeFromSeed(QColor::fromRgba(theme::kSeedColor))));
    QApplication::setApplicationDisplayName(QString::fromLatin1(kTitle));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QWidget* ZerikoApp::build(bool isSignedIn, const QString& assetDir,
                          std::function<void(std::function<void()>)> nextFrame) {
    auto* screen = new ZerikoScreen(isSignedIn, assetDir, std::move(nextFrame));
    screen->setWindowTitle(QString::fromLatin1(kTitle));
    return screen;
}

}  // namespace zeriko
