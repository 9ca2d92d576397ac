#include "Global1.h"

TSea EnemySea;
TSea PlayerSea;
TSea ShotMap;
OneBased<uint8_t, 4> TypeCount;
OneBased<TShipSize, 10> EnemyFleet;
TTarget Target;
bool TargetDone = false;
uint8_t FireMode = 0;

void ClearFleets() {}
void ClearShotMap() {}
uint8_t ShipLength(TShipSize) { return 0; }
bool ShipFits(const TSea&, uint8_t, uint8_t, TShipSize) { return false; }
void PlaceShip(TStringGrid*, TSea&, uint8_t, uint8_t, TShipSize) {}
void ChooseShot(const TSea&, TCellPos&) {}
bool CanFireAt(const TSea&, uint8_t, uint8_t) { return false; }
bool IsShipAt(const TSea&, TCellPos) { return false; }
bool DiagonalsDone(const TSea&) { return false; }
bool CrossDone(const TSea&) { return false; }
bool SeaDone(const TSea&) { return false; }
void ComputerMove(TSea&, TCellPos&) {}
bool TargetSunk(const TSea&, TTarget) { return false; }
void MarkSunk(TSea&, TTarget) {}
void SortTarget(TTarget&) {}
