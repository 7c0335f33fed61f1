#include "U_disegnorisultati.h"

#include "U_cerchiorott.h"
#include "U_striscia.h"

struct CacheGrafica {};

LimitiDisegnoRisultati LimitiDisegno;
FasciaDiagrammiStrisce FasciaDiagrammi;

StatoGrafica::StatoGrafica() : Cache(std::make_shared<CacheGrafica>()) {}

void CreaFontGrafica(StatoGrafica&) {}
void InvalidaCacheGrafica(StatoGrafica& stato) { stato.Cache = std::make_shared<CacheGrafica>(); }
bool CalcolaEstensioneVista(const StatoGrafica&, FinestraZoom&) { return false; }
double QuotaMinimaStrisce() { return 1e20; }
double AltezzaMediaStrisce(int, const cStriscia*) { return 0.0; }
PuntoR IngombroSuperficie(const CerchioCritico&) { return {}; }
void DisegnaQuoteSuperficie(const CerchioCritico&, Ze_Dxf*, const TFont*) {}
void DisegnaCentroSuperficie(const CerchioCritico&, Ze_Dxf*, const TFont*) {}
void DisegnaSuperficie(const CerchioCritico&, Ze_Dxf*, double, const TFont*) {}
void DisegnaFSSuperficie(const CerchioCritico&, Ze_Dxf*, const TFont*) {}
std::string TestoFSSuperficie(const CerchioCritico&, int) { return {}; }
void DisegnaLimiteEsclusione(Ze_Dxf*, int, int) {}
void DisegnaLimitiEsclusione(Ze_Dxf*) {}
void DisegnaStrisceSuperficie(StatoGrafica&, Ze_Dxf*, int) {}
void DisegnaStrisciaSelezionata(TCanvas*, double) {}
void DisegnaStratigrafia(StatoGrafica&, Ze_Dxf*) {}
void DisegnaSuperficieModello(StatoGrafica&, Ze_Dxf*, int, int) {}
void DisegnaLegendaTerreni(StatoGrafica&, Ze_Dxf*) {}
void DisegnaFaldeRisultati(StatoGrafica&, Ze_Dxf*) {}
void DisegnaInterventiRisultati(StatoGrafica&, Ze_Dxf*) {}
void DisegnaQuotature(StatoGrafica&, Ze_Dxf*) {}
void DisegnaFasceQuote(StatoGrafica&, Ze_Dxf*, int, int, const PuntoR*) {}
std::string TestoQuota(double, int) { return {}; }
double FSRichiestoGriglia() { return 1.0; }
double FSRichiestoMappa() { return 1.0; }
TColor ColoreNodo(int, double, double) { return clSilver; }
void DisegnaGrigliaCentri(StatoGrafica&, Ze_Dxf*) {}
void DisegnaCroceNodo(Ze_Dxf*, int, int, int, int, double) {}
void DisegnaSuperficiFiltrate(StatoGrafica&, Ze_Dxf*) {}
void DisegnaPolilineaSuperficie(StatoGrafica&, Ze_Dxf*, int, const cPolilinea&) {}
std::string TestoContatoreSuperficie(int) { return {}; }
bool IntersezioneIsolinea(int, int, int, PuntoR&, PuntoR&, double) { return false; }
void EtichettaIsolinea(StatoGrafica&, Ze_Dxf*, PuntoR, PuntoR, double) {}
void DisegnaCurveLivello(StatoGrafica&, Ze_Dxf*) {}
TColor ColoreMappa(double, double, double, int) { return clWhite; }
TColor ColoreScala(int, int) { return clWhite; }
int ModoNoRosso() { return 0; }
void DisegnaMappaFS(StatoGrafica&, Ze_Dxf*) {}
void DisegnaLegendaMappa(StatoGrafica&, Ze_Dxf*, double) {}
