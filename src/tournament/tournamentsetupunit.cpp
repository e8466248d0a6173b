#include "tournament/tournamentsetupunit.h"

#include "platform/colors.h"

Ttournamentsetup* tournamentsetup = nullptr;

Ttournamentsetup::Ttournamentsetup() : platform::Form(QStringLiteral("tournamentsetup")) {
    setCaption(QString(30, QLatin1Char(' ')) + QStringLiteral("Tournaments"));
    setClientSize(320, 160);
    setFixedFrame(true);
    setCentred(true);
    setColor(platform::colors::silver);
    setFontFamily(QStringLiteral("Arial"));
}
