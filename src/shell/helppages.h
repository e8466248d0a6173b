#pragma once

#include <QString>

namespace shell::help {

// The six help pages; each text begins with its heading line.
QString mainMenuPage();
QString tournamentPage();
QString fighterTablesPage();
QString fightsPage();
QString strategyPage();
QString statisticsPage();

} // namespace shell::help
