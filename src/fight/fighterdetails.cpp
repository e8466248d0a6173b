#include "fight/fighterdetails.h"

TFighterDetail* FighterDetail = nullptr;

TFighterDetail::TFighterDetail() : platform::Form(QStringLiteral("FighterDetail")) {}
