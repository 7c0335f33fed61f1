#include "U_striscia.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#include "Dati.h"
#include "U_carico.h"
#include "U_cerchiorott.h"
#include "U_hoekbarton.h"
#include "U_polilinea.h"
#include "U_parametri.h"
#include "U_pendio.h"
#include "U_strato.h"
#include "Ze_help.h"
#include "Ze_utility.h"
#include "Ze_utility2.h"

namespace {

// The four corners of a slice polygon: vertex 0 lies on the left side,
// vertex 2 on the right side; at each side the lowest and the highest
// vertex give the lower and the upper corner.
using Spigoli = cStriscia::Spigoli;

Spigoli SpigoliDi(const PuntoR* p, int n) {
    // Fewer than three vertices make no slice: every corner is (0, 0)
    // rather than a read past the vertices.
    if (n < 3) return {};
    const double xs = p[0].x;
    const double xd = p[2].x;
    // The lowest and the highest vertex at each side (within 1e-6), as
    // VerticeBassoInX and VerticeAltoInX find them, in one pass.
    double bs = 1e20, as = -1e20, bd = 1e20, ad = -1e20;
    for (int i = 0; i < n; ++i) {
        const PuntoR v = p[i];
        if (std::fabs(v.x - xs) < 1e-6) {
            if (v.y < bs) bs = v.y;
            if (v.y > as) as = v.y;
        }
        if (std::fabs(v.x - xd) < 1e-6) {
            if (v.y < bd) bd = v.y;
            if (v.y > ad) ad = v.y;
        }
    }
    return {PuntoR(xs, as), PuntoR(xs, bs), PuntoR(xd, bd), PuntoR(xd, ad)};
}

Spigoli SpigoliDi(const cPoligono& p) { return SpigoliDi(p.Vertici(), p.NumeroVertici()); }

// The slice is measured only when it has its corners.
bool HaSpigoli(const cPoligono& p) { return p.NumeroVertici() >= 3; }

// atan to about one unit in the last place, at a fraction of the
// library's cost (every slice of every surface needs one). By atan t =
// pi/2 - atan(1/t) the argument comes into [0, 1]; by the addition formula
// atan r = atan c + atan((r - c) / (1 + r c)) it moves to the node c = k/128
// just below it, leaving a remainder u in [0, 1/128), whose Taylor series
// u - u^3/3 + u^5/5 - u^7/7 is exact to double precision (the next term is
// below 2e-18 u). The nodes' arctangents are tabulated from 60-digit
// values as a double and the rest below its last place, which joins the
// series before the sum's one rounding.
constexpr int NODI_ARCOTANGENTE = 128;
constexpr double ARCOTANGENTE_NODI[NODI_ARCOTANGENTE + 1] = {
    0.0, 0.007812341060101111, 0.015623728620476831, 0.023433209879467586, 0.031239833430268277,
    0.03904264995516699, 0.046840712915969654, 0.05463307923935948, 0.06241880999595735, 0.07019697107187052,
    0.0779666338315423, 0.08572687577074481, 0.09347678115858947, 0.10121544166746667, 0.10894195698986579,
    0.11665543544106935, 0.12435499454676144, 0.13203976161463876, 0.13970887428916365, 0.14736148108865163,
    0.15499674192394097, 0.16261382859794857, 0.1702119252854744, 0.17779022899267607, 0.18534794999569476,
    0.19288431225797467, 0.2003985538258785, 0.207889927202263, 0.21535769969773805, 0.22280115375939452,
    0.23021958727684372, 0.23761231386547124, 0.24497866312686414, 0.2523179808864272, 0.2596296294082575,
    0.26691298758740045, 0.2741674511196588, 0.28139243264917846, 0.2885873618940774, 0.29575168575043154,
    0.3028848683749714, 0.30998639124688343, 0.31705575320914703, 0.3240924704898717, 0.3310960767041321,
    0.33806612283682547, 0.34500217720710513, 0.3519038254149648, 0.35877067027057225, 0.3656023317069669,
    0.3723984466767542, 0.3791586690334418, 0.38588266939807375, 0.3925701350118286, 0.39922076957525254,
    0.4058342930748041, 0.4124104415973873, 0.41894896713355284, 0.42544963737004227, 0.4319122354723482,
    0.43833655985795783, 0.44472242396093936, 0.4510696559885235, 0.4573780986703208, 0.4636476090008061,
    0.46987805797568694, 0.4760693303227612, 0.48222132422785374, 0.48833395105640554, 0.49440713507127537,
    0.5004408131472942, 0.5064349344830967, 0.5123894603107377, 0.518304363603578, 0.5241796287829132,
    0.5300152514237931, 0.5358112379604637, 0.541567605391845, 0.5472843809874369, 0.5529616019940283,
    0.5585993153435624, 0.5641975773624976, 0.5697564534829784, 0.5752760179561178, 0.5807563535676704,
    0.5861975513563606, 0.5915997103351114, 0.5969629372154015, 0.6022873461349642, 0.6075730583890224,
    0.6128202021652414, 0.6180289122825618, 0.6231993299340659, 0.6283316024340097, 0.6334258829691446,
    0.6384823303544376, 0.6435011087932844, 0.6484823876423006, 0.6534263411807619, 0.658333148384756,
    0.6632029927060933, 0.6680360618560202, 0.6728325475937632, 0.6775926455199252, 0.6823165548747481,
    0.687004478341245, 0.6916566218531999, 0.6962731944080236, 0.7008544078844502, 0.705400476865049,
    0.7099116184635249, 0.714388052156769, 0.7188299996216245, 0.7232376845763179, 0.7276113326265107,
    0.7319511711159166, 0.7362574289814281, 0.7405303366126927, 0.7447701257160751, 0.7489770291829414,
    0.7531512809621944, 0.7572931159369924, 0.7614027698055784, 0.7654804789661445, 0.7695264804056583,
    0.7735410115925735, 0.7775243103733478, 0.7814766148726883, 0.7853981633974483};
constexpr double ARCOTANGENTE_NODI_RESTO[NODI_ARCOTANGENTE + 1] = {
    0.0, 1.5247608492487475e-19, -4.913600136566304e-19, -1.0946924642180502e-18, -1.188442711587748e-18,
    6.271263374213089e-19, -1.655677442254952e-19, -2.6698003590189837e-18, -1.5490756308295046e-18,
    -1.798192160322046e-18, 5.804551873143357e-18, 5.347194143502951e-18, -6.2844725995420954e-18,
    5.681202558623414e-18, 6.8267122072409585e-18, 5.487925812108699e-18, -3.1253241424539383e-18,
    -1.2769254007099595e-17, -2.9579864247315813e-18, 5.409599147666298e-18, 9.585415594114324e-18,
    7.784470643106252e-18, -3.541164079802125e-18, -4.029582100854422e-18, 4.180692268843079e-18,
    -7.414590176247246e-18, 3.1399542871844493e-18, 7.333160666520898e-18, 4.738160130078733e-19,
    -5.498822172446843e-18, 1.2313404529142703e-17, 1.058231431371113e-17, 1.0698755618734451e-17,
    -1.9471162027087266e-17, 1.9238754924615304e-17, -1.809450026578138e-17, 8.261353575163773e-18,
    -7.594730074283234e-18, -1.428369957377257e-17, 1.1955271549785761e-17, -1.1010827903001369e-17,
    1.4934173643675254e-17, -1.893928924292642e-17, -1.31421892240624e-17, -7.952610375793799e-18,
    1.4946671397270723e-17, -2.2938804755578304e-17, -1.9886237545562348e-18, -2.4623815582638635e-17,
    -3.232740235706072e-18, 1.9612311504845653e-17, 2.5555409686140026e-17, 2.378822732491941e-17,
    1.4769733768267405e-17, 2.246598105617042e-17, -2.4728071815164154e-17, -1.587652227770689e-17,
    2.7554871436380083e-17, 2.3315530741892885e-17, 1.8301439937795217e-17, -2.494277030626541e-17,
    -2.0205282713454678e-17, -2.2703795229420475e-17, 1.0659281558975183e-17, 2.2698777452961687e-17,
    -4.052709832737995e-18, 1.4654487332256713e-17, -6.892698180647022e-18, -1.1373236189329585e-17,
    -2.484649204493573e-17, -4.7181675085518756e-17, 2.1662702888915918e-17, -2.5462781472855804e-17,
    -1.4859314226587844e-17, 5.520094119641666e-18, 3.230433670398613e-20, -4.0637956834825575e-18,
    -3.5958145539643824e-17, 4.923709671396255e-17, -7.85800765242264e-18, -5.4556305485916264e-18,
    -4.088689784609966e-17, 1.2255062085054184e-17, 6.3047065262415604e-18, -1.441464378193067e-17,
    -2.246359256161595e-18, 4.920495453686772e-17, 3.4780325041179635e-17, 2.950430737228402e-17,
    -4.546482020514537e-18, -3.1552061848586226e-17, -5.217936253827864e-17, 2.672403885140095e-17,
    8.602534936248055e-18, -2.7290767436015276e-17, -8.503543139790755e-18, 1.5834785051444286e-17,
    -4.8645153510305985e-17, 3.5800634857340095e-17, 1.582190586223303e-17, -3.076054864429649e-17,
    4.436835183629535e-17, -1.899315009714705e-17, 4.023193265647988e-17, 6.943223671560008e-18,
    -5.919903342770666e-18, -8.117151192285796e-18, -6.676326953941976e-18, -1.987626234335816e-17,
    5.1314774085494894e-17, -4.597166450584887e-17, -6.065199961989827e-18, -2.1478388444456983e-17,
    5.4825900866114946e-18, 2.569325697391839e-18, 3.0500950191971875e-17, 3.473937648299457e-17,
    -5.0144719711844464e-17, 3.708315849135547e-17, 5.5225132122615064e-17, -2.4256934659182068e-17,
    8.267789465700113e-18, 9.850030332752822e-18, 1.4471913247374173e-17, -3.704991905602721e-17,
    4.84248858844057e-17, -2.6676490951944502e-17, 3.907463295560081e-17, 3.061616997868383e-17};
// pi/2 - atan(k/128), from the same values.
constexpr double ARCOTANGENTE_COMPLEMENTI[NODI_ARCOTANGENTE + 1] = {
    1.5707963267948966, 1.5629839857347956, 1.5551725981744198, 1.547363116915429, 1.5395564933646284,
    1.5317536768397295, 1.523955613878927, 1.516163247555537, 1.5083775167989393, 1.5005993557230262,
    1.4928296929633542, 1.4850694510241518, 1.477319545636307, 1.46958088512743, 1.4618543698050308,
    1.4541408913538272, 1.446441332248135, 1.4387565651802579, 1.4310874525057329, 1.423434845706245,
    1.4157995848709557, 1.408182498196948, 1.4005844015094222, 1.3930060978022205, 1.3854483767992019,
    1.377912014536922, 1.3703977729690182, 1.3629063995926336, 1.3554386270971586, 1.3479951730355022,
    1.3405767395180528, 1.3331840129294255, 1.3258176636680326, 1.3184783459084695, 1.3111666973866392,
    1.3038833392074962, 1.2966288756752378, 1.2894038941457182, 1.2822089649008193, 1.2750446410444651,
    1.2679114584199251, 1.2608099355480131, 1.2537405735857496, 1.246703856305025, 1.2397002500907646,
    1.2327302039580712, 1.2257941495877915, 1.2188925013799319, 1.2120256565243244, 1.2051939950879298,
    1.1983978801181423, 1.1916376577614547, 1.1849136573968229, 1.178226191783068, 1.171575557219644,
    1.1649620337200925, 1.1583858851975093, 1.1518473596613437, 1.1453466894248543, 1.1388840913225484,
    1.1324597669369387, 1.1260739028339573, 1.1197266708063731, 1.1134182281245757, 1.1071487177940904,
    1.1009182688192096, 1.0947269964721353, 1.0885750025670429, 1.082462375738491, 1.0763891917236212,
    1.0703555136476024, 1.0643613923117998, 1.0584068664841588, 1.0524919631913185, 1.0466166980119833,
    1.0407810753711035, 1.034985088834433, 1.0292287214030515, 1.0235119458074597, 1.0178347248008683,
    1.0121970114513341, 1.006598749432399, 1.0010398733119181, 0.9955203088387787, 0.9900399732272263,
    0.984598775438536, 0.9791966164597852, 0.9738333895794951, 0.9685089806599324, 0.9632232684058742,
    0.9579761246296553, 0.9527674145123348, 0.9475969968608307, 0.9424647243608869, 0.9373704438257521,
    0.9323139964404591, 0.9272952180016122, 0.9223139391525961, 0.9173699856141346, 0.9124631784101406,
    0.9075933340888034, 0.9027602649388764, 0.8979637792011335, 0.8932036812749714, 0.8884797719201485,
    0.8837918484536517, 0.8791397049416968, 0.8745231323868731, 0.8699419189104465, 0.8653958499298475,
    0.8608847083313718, 0.8564082746381276, 0.8519663271732721, 0.8475586422185788, 0.843184994168386,
    0.83884515567898, 0.8345388978134685, 0.8302659901822039, 0.8260262010788214, 0.8218192976119552,
    0.8176450458327023, 0.8135032108579041, 0.8093935569893181, 0.8053158478287521, 0.8012698463892384,
    0.7972553152023231, 0.7932720164215489, 0.7893197119222083, 0.7853981633974483};
constexpr double ARCOTANGENTE_COMPLEMENTI_RESTO[NODI_ARCOTANGENTE + 1] = {
    6.123233995736766e-17, -6.989175856380615e-17, 1.4886166119650498e-17, 9.702150194112185e-17,
    -6.594875455332831e-17, 1.0917747094729694e-16, -7.99103133747913e-18, 3.614656470075773e-17,
    -6.6075234508751206e-18, -6.18695581526404e-17, 9.706115150766767e-17, 2.8129570198235794e-17,
    8.139460036472421e-17, 4.167334959092979e-17, 1.277226432668333e-17, 8.349998976088787e-17,
    9.211323971545052e-17, 1.8490442733209427e-17, 9.194590199772815e-17, 8.357831642533028e-17,
    -5.937537809926233e-17, 8.120344492989032e-17, 9.262352805911958e-18, 3.750634644259317e-17,
    1.540496457266753e-18, 4.0891354517985994e-17, -1.0844106802359028e-16, 2.6143603675217847e-17,
    5.247372713101959e-18, -9.980229156395898e-17, 1.0443008665948278e-16, -8.812785243448804e-17,
    -8.824429373951136e-17, -3.031880047806073e-17, -6.90287174297633e-17, -3.169546223936662e-17,
    5.297098638220389e-17, -4.219523243086476e-17, -3.5506262931375426e-17, -6.174523405493375e-17,
    7.224316786036903e-17, 4.6298166313692407e-17, -3.085067326222157e-17, -9.215892451234342e-17,
    -4.18373521293542e-17, -6.473663390241872e-17, -2.6851157749569693e-17, -4.780133875059176e-17,
    3.034500430874847e-17, -4.655722226944192e-17, 9.713117968377983e-17, 9.118808150248546e-17,
    -1.8067038598809578e-17, -6.45596962734154e-17, 3.8766358901197237e-17, -2.506189068998384e-17,
    2.1597711003816724e-17, 8.91886197522454e-17, 3.7916809215474776e-17, -1.2580251211685384e-17,
    8.617511026363307e-17, 2.5926471439564512e-17, 2.8424983955530305e-17, 1.060842096296503e-16,
    9.40447137356638e-17, 6.528504979010566e-17, 4.6577852625110944e-17, 1.2613886906756854e-17,
    7.260557614669724e-17, 3.056768077104556e-17, 1.0841401504288642e-16, 3.956963706845174e-17,
    8.669512143022346e-17, 7.609165418395551e-17, 5.5712245837726e-17, -4.982226684185198e-17,
    -4.572616682166544e-17, 9.719048549701148e-17, -9.902705921911055e-17, -4.1931954852725355e-17,
    6.668797050595929e-17, 1.0211923780346732e-16, 4.8977277872313474e-17, 5.4927633431126097e-17,
    -3.537531872321733e-17, -4.75436032489864e-17, 1.2027385420499938e-17, 2.6452014916188023e-17,
    3.172803258508363e-17, -4.524348048463346e-17, -1.823790065656177e-17, 2.3894000331306467e-18,
    3.450830110596671e-17, 5.26298050211196e-17, -2.2499195069132718e-17, -4.128641936535724e-17,
    4.5397554905923374e-17, -1.1448089948420111e-18, 2.5431705100027565e-17, 4.541043409513463e-17,
    -1.9029413860851504e-17, 1.6863988121072312e-17, -3.079681240800094e-17, 2.100040730088778e-17,
    5.428911628580765e-17, -4.387005916237733e-17, -4.16728113128622e-17, -4.311363555120602e-17,
    -2.991370016178983e-17, 9.917565871872768e-18, -3.8182979992991234e-18, -4.372476254315817e-17,
    -2.831157406069101e-17, -5.527255259175949e-17, -5.235928820253983e-17, 3.0731389765395785e-17,
    2.649296347437309e-17, 3.5475720669646953e-19, 2.414918146601219e-17, 6.007207834752597e-18,
    -2.553302784596593e-17, 5.2964550491667545e-17, 5.138230962461484e-17, 4.676042670999349e-17,
    -1.2740043449120782e-17, 1.2807454072961962e-17, -2.3113471553203495e-17, 2.215770700176685e-17,
    3.061616997868383e-17};

// atan(dy / dx) for dx != 0, by the same nodes, without forming the
// quotient: with n = min(|dy|, |dx|) and d = max(|dy|, |dx|) the node is
// picked from n / d in single precision (a node one off, near a boundary,
// only moves u a hair outside [0, 1/128), where the series is as exact), and
// u = (r - c) / (1 + r c) = (n - c d) / (d + c n) takes the one division in
// double precision. Quotients out of the single-precision range, NaN and
// the infinities go to the library.
double ArcoTangente(double dy, double dx) {
    const double ay = std::fabs(dy), ax = std::fabs(dx);
    const bool inversa = ay > ax;
    const double n = inversa ? ax : ay, d = inversa ? ay : ax;
    if (!(d > 1e-30 && d < 1e30)) return std::atan(dy / dx);
    int k = static_cast<int>(static_cast<float>(n) / static_cast<float>(d) * NODI_ARCOTANGENTE);
    if (k > NODI_ARCOTANGENTE) k = NODI_ARCOTANGENTE;
    const double c = k * (1.0 / NODI_ARCOTANGENTE);
    const double u = (n - c * d) / (d + c * n);
    const double z = u * u;
    const double p = u + u * z * (-1.0 / 3.0 + z * (1.0 / 5.0 + z * (-1.0 / 7.0)));
    const double y = inversa ? ARCOTANGENTE_COMPLEMENTI[k] + (ARCOTANGENTE_COMPLEMENTI_RESTO[k] - p)
                             : ARCOTANGENTE_NODI[k] + (ARCOTANGENTE_NODI_RESTO[k] + p);
    return (dy < 0.0) != (dx < 0.0) ? -y : y;
}

}  // namespace

double AngoloBase::DellaCorda(double dy, double dx) { return ArcoTangente(dy, dx); }

namespace {

void DisegnaParte(Ze_Dxf& dxf, const cPoligono& parte, const cStrato& strato, double k, int riempi) {
    ScegliPenna(&dxf, clBlack, psSolid, dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna, 0);
    const TColor attuale = dxf.Brush ? dxf.Brush->Color : dxf.ColorePennello;
    // A stratum without a soil has no colour to show: it is drawn hollow.
    if (riempi && strato.Terreno)
        ScegliPennello(&dxf, strato.Terreno->Colore, bsSolid, 0);
    else
        ScegliPennello(&dxf, attuale, bsClear, 0);
    parte.Disegna(dxf, k);
}

// Index of the last side of the part lying along the segment in its
// direction, or -1.
int UltimoLatoSu(const cPoligono& parte, const SegmentoR& s) {
    int ultimo = -1;
    for (int i = 0; i < parte.NumeroVertici(); ++i)
        if (s.ContieneSegmentoConcorde(parte.Lato(i))) ultimo = i;
    return ultimo;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reuse

void ContestoStriscia::LineaAcqua::Imposta(const cPolilinea& l) {
    v = l.Vertici();
    n = l.NumeroVertici();
    crescente = n >= 2;
    for (int i = 0; crescente && i + 1 < n; ++i) crescente = v[i].x < v[i + 1].x;
}

void ContestoStriscia::RiservaParti(int n) {
    if (n <= CapacitaParti) return;
    delete[] Parti;
    Parti = new ParteBase[static_cast<size_t>(n)];
    CapacitaParti = n;
}

void cStriscia::Riusa() {
    RiusaDaPesare();
    BaseInRoccia = 0;
    Peso = Area = 0.0;
    Baricentro = ForzaEsterna = PuntoForzaEsterna = ForzaAcqua = PuntoForzaAcqua = PuntoR();
    InclinazioneBase = 0.0;
    LunghezzaBase = PressioneNeutra = Coesione = Attrito = 0.0;
    SenoBase = 0.0;
    CosenoBase = 1.0;
    InclinazioneSeno = std::numeric_limits<double>::quiet_NaN();
    SenoSenzaInclinazione = false;
    CoesioneSinistra = CoesioneDestra = AttritoSinistro = AttritoDestro = 0.0;
    FaldaSinistra = FaldaDestra = 0.0;
}

void cStriscia::RiusaDaPesare() { AzzeraDaPesare(); }


// ---------------------------------------------------------------------------
// Corners, measures and sides

cStriscia::Spigoli cStriscia::SpigoliStriscia() const { return spigoliValidi ? spigoliPeso : SpigoliDi(*this); }

cStriscia::Spigoli cStriscia::SpigoliDiVertici(const PuntoR* v, int n) { return SpigoliDi(v, n); }

void cStriscia::FissaSpigoli() {
    spigoliPeso = SpigoliDi(*this);
    spigoliValidi = true;
}

int cStriscia::CostruisciDaSpigoli(PuntoR ss, PuntoR is, PuntoR id, PuntoR sd) {
    if (is.x == ss.x && id.x == sd.x) return CostruisciDaLati(ss.x, ss.y, is.y, sd.x, id.y, sd.y);
    // Corners closer than 1e-6 are one vertex (squared distances: no root):
    // a corner goes when it meets the one kept before it or the first.
    PuntoR v[4];
    int n = 0;
    v[n++] = ss;
    for (const PuntoR p : {is, id, sd})
        if ((p - v[n - 1]).ModuloQuadro() > 1e-12 && (p - v[0]).ModuloQuadro() > 1e-12) v[n++] = p;
    return CostruisciDaVertici(v, n);
}

int cStriscia::CostruisciDaVertici(const PuntoR* v, int n) {
    if (nVertici == 0 && !attributi && capacita >= n) {
        for (int k = 0; k < n; ++k) vertici[k] = v[k];
        nVertici = n;
    } else {
        for (int k = 0; k < n; ++k) AccodaVertice(v[k]);
    }
    spigoliPeso = SpigoliDi(v, n);
    spigoliValidi = true;
    return NumeroVertici();
}


int cStriscia::CostruisciDaLati(double xs, double altoS, double bassoS, double xd, double bassoD, double altoD) {
    return Lati(xs, altoS, bassoS, xd, bassoD, altoD);
}


PuntoR cStriscia::SpigoloInferioreSinistro() const { return SpigoliStriscia().is; }
PuntoR cStriscia::SpigoloSuperioreSinistro() const { return SpigoliStriscia().ss; }
PuntoR cStriscia::SpigoloInferioreDestro() const { return SpigoliStriscia().id; }
PuntoR cStriscia::SpigoloSuperioreDestro() const { return SpigoliStriscia().sd; }

double cStriscia::Larghezza() const { return SpigoloInferioreDestro().x - SpigoloInferioreSinistro().x; }

double cStriscia::AltezzaSinistra() const { return SpigoloSuperioreSinistro().y - SpigoloInferioreSinistro().y; }

double cStriscia::AltezzaDestra() const { return SpigoloSuperioreDestro().y - SpigoloInferioreDestro().y; }

SegmentoR cStriscia::SegmentoBase() const { return {SpigoloInferioreSinistro(), SpigoloInferioreDestro()}; }

SegmentoR cStriscia::LatoSinistro() const { return {SpigoloSuperioreSinistro(), SpigoloInferioreSinistro()}; }

SegmentoR cStriscia::LatoDestro() const { return {SpigoloSuperioreDestro(), SpigoloInferioreDestro()}; }

PuntoR cStriscia::PuntoMedioSinistro() const { return LatoSinistro().PuntoMedio(); }

PuntoR cStriscia::PuntoMedioDestro() const { return LatoDestro().PuntoMedio(); }

int cStriscia::ContieneAscissa(double x) const {
    if (!HaSpigoli(*this)) return 0;
    const Spigoli s = SpigoliStriscia();
    const double sinistra = Massimo(s.ss.x, s.is.x);
    const double destra = Minimo(s.sd.x, s.id.x);
    return sinistra <= x && x <= destra ? 1 : 0;
}

void cStriscia::CalcolaBase(bool inclinazione) {
    const PuntoR a = spigoliValidi ? spigoliPeso.is : SpigoloInferioreSinistro();
    const PuntoR b = spigoliValidi ? spigoliPeso.id : SpigoloInferioreDestro();
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    LunghezzaBase = std::sqrt(dx * dx + dy * dy);
    // Both lower corners are the lowest vertex on their side: a slice of no
    // width has them in one point, and its base chord no direction.
    // The sine and cosine from the chord, by its reciprocal, as the solvers
    // take them.
    const bool diretta = dx != 0.0 && LunghezzaBase > 0.0;
    SenoSenzaInclinazione = diretta && !inclinazione;
    if (SenoSenzaInclinazione)
        InclinazioneBase = std::numeric_limits<double>::quiet_NaN();
    else if (dx != 0.0)
        InclinazioneBase.DaCorda(dy, dx);
    else
        InclinazioneBase = 0.0;
    if (diretta) {
        const double inversa = 1.0 / LunghezzaBase;
        SenoBase = dy * inversa;
        CosenoBase = dx * inversa;
        InclinazioneSeno = InclinazioneBase;
    } else {
        InclinazioneSeno = std::numeric_limits<double>::quiet_NaN();
    }
}

void cStriscia::CalcolaBasi(cStriscia* strisce, int n, bool inclinazioni) {
    for (int i = 0; i < n; ++i) strisce[i].CalcolaBase(inclinazioni);
}

// ---------------------------------------------------------------------------
// Parts in strata

cPoligono cStriscia::ParteInStrato(const cPoligono& striscia, const cPoligono& strato, double* lunghezzaBase) {
    if (lunghezzaBase) *lunghezzaBase = 0.0;
    if (!HaSpigoli(striscia) || strato.Vuoto()) return cPoligono();
    const Spigoli s = SpigoliDi(striscia);
    const double larghezza = s.id.x - s.is.x;
    cPoligono parte = strato.TagliaStriscia(s.ss, s.is - PuntoR(0.0, 1.0), larghezza);
    if (parte.Vuoto()) return parte;
    parte = parte.TagliaConRetta(s.is, s.id);  // above the base chord
    if (parte.Vuoto()) return parte;
    parte = parte.TagliaConRetta(s.sd, s.ss);  // below the top chord
    if (parte.Vuoto()) return parte;
    if (lunghezzaBase) {
        const SegmentoR base(s.is, s.id);
        for (int i = 0; i < parte.NumeroVertici(); ++i) {
            const SegmentoR lato = parte.Lato(i);
            if (lato.Lunghezza() > 0.0 && base.ContieneSegmentoConcorde(lato)) *lunghezzaBase += lato.Lunghezza();
        }
    }
    return parte;
}

bool cStriscia::StratoNelRiquadro(const cStrato& strato) const {
    if (!HaSpigoli(*this)) return false;
    const Spigoli s = SpigoliStriscia();
    if (s.ss.x >= strato.EstremoMassimo.x) return false;
    if (s.sd.x <= strato.EstremoMinimo.x) return false;
    if (Minimo(s.is.y, s.id.y) >= strato.EstremoMassimo.y) return false;
    return true;
}

cPoligono* cStriscia::DividiPerStrati() const {
    const int n = Pendio.Strati ? Pendio.NumeroStrati : 0;
    cPoligono* parti = new cPoligono[static_cast<size_t>(n) + 1];
    int j = 0;
    for (int i = 0; i < n; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        cPoligono parte = ParteInStrato(*this, strato.Poligono, nullptr);
        if (!parte.Vuoto()) parti[j++] = std::move(parte);
    }
    return parti;
}

// ---------------------------------------------------------------------------
// Drawing and export

void cStriscia::Disegna(Ze_Dxf* dxf, TCanvas* canvas, double k) const {
    if (dxf) {
        cPoligono::Disegna(*dxf, k, PuntoR(0, 0));
        return;
    }
    if (!canvas || NumeroVertici() == 0) return;
    Lista<TPoint> punti;
    for (int i = 0; i < NumeroVertici(); ++i) punti.Aggiungi(Vertice(i)->ConvertiTPoint(k));
    const TBrushStyle stile = canvas->Brush->Style;
    canvas->Brush->Style = bsClear;
    canvas->Polygon(punti.items, punti.count);
    canvas->Brush->Style = stile;
}

void cStriscia::DisegnaStrati(Ze_Dxf dxf, double k, int riempi) const {
    if (!HaSpigoli(*this)) return;
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        const cPoligono parte = ParteInStrato(*this, strato.Poligono, nullptr);
        if (parte.NumeroVertici() > 2) DisegnaParte(dxf, parte, strato, k, riempi);
    }
    if (!AcquaPresente) return;
    const Spigoli s = SpigoliStriscia();
    if (s.is.y < FaldaSinistra || s.id.y < FaldaDestra) {
        const double spessore = dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna;
        ScegliPenna(&dxf, clBlue, psSolid, spessore, 0);
        dxf.LineaR(PuntoR(s.is.x, FaldaSinistra), PuntoR(s.id.x, FaldaDestra), k);
        ScegliPenna(&dxf, clBlack, psSolid, spessore, 0);
    }
}

void cStriscia::EsportaSottopoligoni(std::FILE* f) const {
    if (!f || !HaSpigoli(*this)) return;
    const Spigoli s = SpigoliStriscia();
    const SegmentoR base(s.is, s.id);
    const SegmentoR sommita(s.sd, s.ss);
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        const cPoligono parte = ParteInStrato(*this, strato.Poligono, nullptr);
        const int n = parte.NumeroVertici();
        if (n <= 2) continue;
        std::fprintf(f, "%d\n", n);
        for (int j = 0; j < n; ++j) std::fprintf(f, "%.6f %.6f\n", parte.Vertice(j)->x, parte.Vertice(j)->y);
        std::fprintf(f, "%d\n", strato.IndiceTerreno);
        std::fprintf(f, "%d\n", UltimoLatoSu(parte, base));
        std::fprintf(f, "%d\n", UltimoLatoSu(parte, sommita));
    }
}

// ---------------------------------------------------------------------------
// Weight, water and loads

namespace {

constexpr double RADIANTI = std::numbers::pi / 180.0;
constexpr double PESO_ACQUA = 1000.0;  // kg/m³
constexpr int METODO_SARMA = 7;

// What the slice reads of its surface record: the water switch, the
// verification case and the seismic switch (a slice without a record is
// dry, in the natural-slope case, with the project's seismic flag).
bool AcquaSuperficie(const cStriscia& s) { return s.Superficie && s.Superficie->inFalda; }
int CasoSuperficie(const cStriscia& s) { return s.Superficie ? s.Superficie->caso : 0; }
const int* SismaSuperficie(const cStriscia& s) { return s.Superficie ? &s.Superficie->sisma : nullptr; }
bool SismicaSuperficie(const cStriscia& s) { return s.Superficie && s.Superficie->sisma != 0; }

// The design record of soil i for the slice's surface: the prepared one
// when a prepared slicing weighs the slice, otherwise computed into one of
// two rooms of this thread (posto 0 or 1: two records may be in use at once).
const RecordTerreno& TerrenoCalcolato(const cStriscia& s, int indice, int posto);

inline const RecordTerreno& TerrenoPerSuperficie(const cStriscia& s, int indice, int posto = 0) {
    const ContestoStriscia* c = s.Contesto;
    if (c && c->Terreni && indice >= 0 && indice < c->NumeroTerreni) return c->Terreni[indice];
    return TerrenoCalcolato(s, indice, posto);
}

// Kept out of line: the thread's rooms cost a check at every access.
[[gnu::noinline]] const RecordTerreno& TerrenoCalcolato(const cStriscia& s, int indice, int posto) {
    const ContestoStriscia* c = s.Contesto;
    thread_local RecordTerreno appoggio[2];
    RecordTerreno& r = appoggio[posto];
    if (c && c->Terreni)
        r = RecordTerreno();
    else if (!ParametriTerrenoCaso(r, indice, CasoSuperficie(s), SismaSuperficie(s)))
        // Weighed slice by slice, a surface of an unknown case would show a
        // message at every slice: the error list gets it once instead.
        SegnalaCasoSconosciuto(s.Superficie ? s.Superficie->indice : -1);
    return r;
}

// The surface is not computed for the current method; the analysis lists
// its error entries.
void SegnalaStato(cStriscia& s, int stato) {
    const int metodo = OpzioniAnalisi.MetodoCorrente;
    if (s.Superficie && metodo >= 0 && metodo < CerchioCritico::NumeroMetodi) s.Superficie->stato[metodo] = stato;
    if (s.Contesto)
        s.Contesto->ErroreArea = 1;
    else
        ErroriAnalisi = 1;
}

// cPendio::StratiRoccia(modo), as the slicing's context holds it.
int StratiRocciaModello(const cStriscia& s, int modo) {
    if (const ContestoStriscia* c = s.Contesto) {
        const int r = modo == 0 ? c->QualcheRoccia : c->TuttiRoccia;
        if (r >= 0) return r;
    }
    return Pendio.StratiRoccia(modo);
}

// Ordinate of water line k at x (1 when the line reaches x, else 0 with
// -1000): the line prepared for the slicing when x lies inside it, the
// model's line otherwise.
int QuotaLineaAcqua(const cStriscia& s, int k, double x, double& y) {
    if (const ContestoStriscia* c = s.Contesto) {
        const ContestoStriscia::LineaAcqua& l = k == FALDA_PIEZOMETRICA ? c->Piezometrica : c->Falda;
        if (l.crescente && x > l.v[0].x && x < l.v[l.n - 1].x - 1e-3) {
            int i = 0;
            while (!(x < l.v[i + 1].x)) ++i;
            const double m = (l.v[i + 1].y - l.v[i].y) / (l.v[i + 1].x - l.v[i].x);
            y = l.v[i].y + (x - l.v[i].x) * m;
            return 1;
        }
    }
    y = -1000.0;
    if (Pendio.QuotaFalda(k, x, &y)) return 1;
    y = -1000.0;
    return 0;
}

// Ordinate of water line k at x; -1000 where the line does not reach.
double QuotaFaldaIn(const cStriscia& s, int k, double x) {
    double y = -1000.0;
    QuotaLineaAcqua(s, k, x, y);
    return y;
}

// Millimetres of an ordinate, for the comparisons with the water table.
int Millimetri(double y) { return ArrotondaInt(y, 1000.0); }

// The point where the first side longer than 1 cm, from vertex i0 on (at
// most 2n sides), meets the line of the water chord.
bool PuntoSuFalda(const PuntoR* v, int n, int i0, PuntoR wl, PuntoR wr, PuntoR& x) {
    int i = i0 % n;
    for (int k = 0; k < 2 * n; ++k, i = i + 1 < n ? i + 1 : 0) {
        const PuntoR a = v[i];
        const PuntoR b = v[i + 1 < n ? i + 1 : 0];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (dx * dx + dy * dy > 0.0001) {
            // Parallel lines leave the start of the side.
            PuntoR q;
            x = IntersecaRette(a.x, a.y, b.x, b.y, wl.x, wl.y, wr.x, wr.y, q) ? q : a;
            return true;
        }
    }
    return false;
}

// Linear value at x between (x1, v1) and (x2, v2); v1 when x1 = x2.
double Interpola(double x, double x1, double v1, double x2, double v2) {
    if (x2 == x1) return v1;
    return v1 + (v2 - v1) * (x - x1) / (x2 - x1);
}

// The resultant of a load varying linearly from q1 at x1 to q2 at x2, taken
// between the abscissae a and b and spread over the length l (the span for
// the vertical part, the height of the ground between a and b for the
// horizontal one); a load that varies by less than 0.1 counts as uniform.
double RisultanteTrapezio(double q1, double q2, double x1, double x2, double a, double b, double l) {
    if (std::fabs(q2 - q1) < 0.1) return q1 * l;
    return (Interpola(a, x1, q1, x2, q2) + Interpola(b, x1, q1, x2, q2)) / 2.0 * l;
}

// The part of a slice in a stratum whose sides all end on the slice's
// verticals or outside them: between the one side of the stratum below it and
// the one above it that cross the slice, above the base chord and below the
// top chord. That region is convex (the upper limit is the lower of two
// lines, the lower limit the higher of two), of six vertices at most.
namespace ParteStriscia {

constexpr int MassimoVertici = 8;
// Room for N points left unset (a plain array of PuntoR is cleared first):
// its users write each point before they read it.
template <int N>
union PuntiLiberi {
    PuntiLiberi() {}
    PuntoR p[N];
};
// A side ends on a vertical of the slice within this distance.
constexpr double TOLLERANZA_X = 1e-9;
// Parts thinner than this everywhere touch a limit of the slice: the clipping
// decides them.
constexpr double TOCCO = 1e-7;

// A line across the slice by its ordinates at the left and the right side.
struct Retta {
    double y0, y1;
    double In(double t) const { return y0 + t * (y1 - y0); }
};

// Where two lines cross strictly between the sides (0 < t < 1), or -1.
double Incrocio(const Retta& a, const Retta& b) {
    const double d0 = a.y0 - b.y0, d1 = a.y1 - b.y1;
    if (!(d0 * d1 < 0.0)) return -1.0;
    return d0 / (d0 - d1);
}

// The part's vertices (counter-clockwise) into v and the length of the base
// along it into *e. The answer: the number of vertices, 0 when the stratum
// does not reach into the slice, -1 when the part cannot be found this way
// (a side ending inside the slice, several parts, a part touching a limit).
// The side's line across the slice from xl to xr.
Retta RettaLato(const LatoStrato& l, double xl, double xr) {
    const double k = l.pendenza;
    return {l.a.y + (xl - l.a.x) * k, l.a.y + (xr - l.a.x) * k};
}

// The strip of the sides that holds the slice from xl to xr, found once
// for all the strata of the slice: Fascia the strip's index, or -1 when no
// strip holds it whole (an end of a side lies inside it: the sides are
// looked at one by one), or -2 when it lies outside every strip.
// ultima (when given) holds the first abscissa above the left side found
// for the slice before: the slices of a surface run left to right, mostly
// within one strip, so it is mostly the answer again, checked in two
// comparisons instead of searched.
struct StrisciaInFasce {
    int Fascia = -1;
    StrisciaInFasce(const FasceLati* fasce, double xl, double xr, int* ultima = nullptr) {
        if (!fasce) return;
        // With no end of any side strictly inside the slice, every side
        // either spans it or stays out of it: the strip holding the slice
        // knows which span it.
        const std::vector<double>& x = fasce->Ascisse;
        const double sinistra = xl + TOLLERANZA_X;
        size_t k = 0;
        const size_t u = ultima && *ultima >= 0 ? static_cast<size_t>(*ultima) : x.size();
        if (u < x.size() && x[u] > sinistra && (u == 0 || !(x[u - 1] > sinistra))) {
            // The first abscissa above sinistra, as the search finds it.
            k = u;
        } else {
            k = static_cast<size_t>(std::upper_bound(x.begin(), x.end(), sinistra) - x.begin());
            if (ultima) *ultima = static_cast<int>(k);
        }
        if (k == x.size() || x[k] >= xr - TOLLERANZA_X) Fascia = k == 0 || k == x.size() ? -2 : static_cast<int>(k - 1);
    }
};

// The lines of the one side below the stratum and the one above it that
// cross the slice from xl to xr: 1 found, 0 no side reaches into the slice,
// -1 a side ends inside it or the sides are not one below and one above.
int LimitiStrato(const std::vector<LatoStrato>& lati, const FasceLati* fasce, const StrisciaInFasce& f, int strato,
                 double xl, double xr, Retta& inf, Retta& sup) {
    if (fasce && f.Fascia != -1) {
        if (f.Fascia == -2) return 0;
        const size_t j = static_cast<size_t>(f.Fascia) * static_cast<size_t>(fasce->NumeroStrati) +
                         static_cast<size_t>(strato);
        const int sotto = fasce->Sotto[j], sopra = fasce->Sopra[j];
        if (sotto == -1 && sopra == -1) return 0;
        if (sotto < 0 || sopra < 0) return -1;
        inf = RettaLato(fasce->LatiSotto[j], xl, xr);
        sup = RettaLato(fasce->LatiSopra[j], xl, xr);
        return 1;
    }
    int nInf = 0, nSup = 0;
    for (const LatoStrato& l : lati) {
        if (l.b.x <= xl + TOLLERANZA_X || l.a.x >= xr - TOLLERANZA_X) continue;
        if (l.a.x > xl + TOLLERANZA_X || l.b.x < xr - TOLLERANZA_X) return -1;
        const Retta r = RettaLato(l, xl, xr);
        if (l.sotto) {
            inf = r;
            ++nInf;
        } else {
            sup = r;
            ++nSup;
        }
    }
    if (nInf == 0 && nSup == 0) return 0;
    if (nInf != 1 || nSup != 1) return -1;
    return 1;
}

// The chord of the base from the corners, sqrt(w² + (id.y - is.y)²) with w
// the width: taken once for all the strata of a slice.
double CordaBase(const Spigoli& s) {
    const double w = s.sd.x - s.ss.x, h = s.id.y - s.is.y;
    return std::sqrt(w * w + h * h);
}

// Where a slice (its base and top chords) lies against a stratum whose
// lower and upper sides cross it along inf and sup.
enum class Posizione {
    LUNGO_LATO,  // the base runs along the lower side: the clipping tells how much of it lies on the part
    FUORI,       // clear of the stratum: no part in it
    DENTRO,      // wholly between its sides: the part is the slice itself, with its whole base
    ALTRO,       // the sides cut into the slice: the walk of Trova finds the part
};

[[gnu::always_inline]] inline Posizione Colloca(const Retta& base, const Retta& cima, const Retta& inf,
                                                const Retta& sup) {
    if (std::fabs(base.y0 - inf.y0) < 1e-6 && std::fabs(base.y1 - inf.y1) < 1e-6) return Posizione::LUNGO_LATO;
    // Clear of both sides by more than the rounding of the lines: a slice
    // wholly above or below the stratum has no part in it, and one wholly
    // between its sides is the part itself, with its whole base; the same
    // values as the general walk, without its crossings.
    constexpr double MARGINE = 2.0 * TOCCO;
    const double base1 = base.In(1.0), cima1 = cima.In(1.0), inf1 = inf.In(1.0), sup1 = sup.In(1.0);
    if ((cima.y0 < inf.y0 - MARGINE && cima1 < inf1 - MARGINE) || (base.y0 > sup.y0 + MARGINE && base1 > sup1 + MARGINE))
        return Posizione::FUORI;
    // A top lying on the stratum's upper side (the ground over the topmost
    // stratum: the same line, to its rounding) counts as below it, the part
    // then bounded by the slice's own top; the walk would take the lower of
    // the two lines at each end and, where their rounding differences
    // change sign, a crossing between them.
    constexpr double SUL_LATO = 1e-9;
    const bool sottoCima = (cima.y0 < sup.y0 - MARGINE && cima1 < sup1 - MARGINE) ||
                           (std::fabs(cima.y0 - sup.y0) <= SUL_LATO && std::fabs(cima1 - sup1) <= SUL_LATO);
    if (base.y0 > inf.y0 + MARGINE && base1 > inf1 + MARGINE && sottoCima) {
        const double d0 = cima.y0 - base.y0, d1 = cima1 - base1;
        if (d0 >= 0.0 && d1 >= 0.0 && std::max(d0, d1) > TOCCO) return Posizione::DENTRO;
    }
    return Posizione::ALTRO;
}

// The slice's extent as Trova takes it: false when it is too thin or its
// lower corners are not on its sides (the part is then clipped).
bool SuiLati(const Spigoli& s) {
    const double xl = s.ss.x, xr = s.sd.x;
    return xr - xl > 1e-6 && s.is.x == xl && s.id.x == xr;
}

// The one stratum that holds the whole slice (Colloca DENTRO) while every
// other stratum lies clear of it (FUORI), found from the sides of the strip
// f alone: its index, or -1 when that is not so (the strata are then
// weighed one by one, as Trova and the clipping find their parts).
int StratoUnico(const Spigoli& s, const FasceLati& fasce, const StrisciaInFasce& f) {
    if (f.Fascia < 0 || !SuiLati(s)) return -1;
    const double xl = s.ss.x, xr = s.sd.x;
    const Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
    const size_t k = static_cast<size_t>(f.Fascia) * static_cast<size_t>(fasce.NumeroStrati);
    int unico = -1;
    for (int i = 0; i < fasce.NumeroStrati; ++i) {
        const int sotto = fasce.Sotto[k + static_cast<size_t>(i)], sopra = fasce.Sopra[k + static_cast<size_t>(i)];
        if (sotto == -1 && sopra == -1) continue;
        if (sotto < 0 || sopra < 0) return -1;
        const size_t j = k + static_cast<size_t>(i);
        const Posizione p = Colloca(base, cima, RettaLato(fasce.LatiSotto[j], xl, xr),
                                    RettaLato(fasce.LatiSopra[j], xl, xr));
        if (p == Posizione::FUORI) continue;
        if (p != Posizione::DENTRO || unico >= 0) return -1;
        unico = i;
    }
    return unico;
}

// The part of a slice lying wholly in one stratum (Colloca DENTRO): the
// slice's corners counter-clockwise from the lower-left one, a corner within
// 1e-12 of the one before it or of the first dropped, into v (four at
// most), with the whole base (corda: CordaBase(s)) into *e. Answers the
// vertex count.
int Dentro(const Spigoli& s, double corda, PuntoR* v, double* e) {
    const double xl = s.ss.x, xr = s.sd.x;
    const Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
    const double base1 = base.In(1.0), cima1 = cima.In(1.0);
    int n = 0;
    auto aggiungi = [&](double x, double y) {
        if (n > 0 && std::fabs(x - v[n - 1].x) < 1e-12 && std::fabs(y - v[n - 1].y) < 1e-12) return;
        v[n++] = PuntoR(x, y);
    };
    aggiungi(xl, base.y0);
    aggiungi(xr, base1);
    aggiungi(xr, cima1);
    aggiungi(xl, cima.y0);
    if (n > 1 && std::fabs(v[0].x - v[n - 1].x) < 1e-12 && std::fabs(v[0].y - v[n - 1].y) < 1e-12) --n;
    *e = corda;
    return n;
}

// corda: CordaBase(s).
int Trova(const Spigoli& s, double corda, const std::vector<LatoStrato>& lati, const FasceLati* fasce,
          const StrisciaInFasce& f, int strato, PuntoR* v, double* e) {
    *e = 0.0;
    const double xl = s.ss.x, xr = s.sd.x, w = xr - xl;
    if (!SuiLati(s)) return -1;
    Retta inf{}, sup{};
    const int limiti = LimitiStrato(lati, fasce, f, strato, xl, xr, inf, sup);
    if (limiti <= 0) return limiti;
    const Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
    switch (Colloca(base, cima, inf, sup)) {
        case Posizione::LUNGO_LATO: return -1;
        case Posizione::FUORI: return 0;
        case Posizione::DENTRO: return Dentro(s, corda, v, e);
        case Posizione::ALTRO: break;
    }

    auto basso = [&](double t) { return std::max(inf.In(t), base.In(t)); };
    auto alto = [&](double t) { return std::min(sup.In(t), cima.In(t)); };
    const double tBase = Incrocio(inf, base);
    const double tCima = Incrocio(sup, cima);
    double tt[4];
    int nt = 0;
    tt[nt++] = 0.0;
    if (tBase > 0.0) tt[nt++] = tBase;
    if (tCima > 0.0) tt[nt++] = tCima;
    tt[nt++] = 1.0;
    // At most two crossings between 0 and 1: one exchange orders them.
    if (nt == 4 && tt[2] < tt[1]) std::swap(tt[1], tt[2]);
    double d[4];
    double dmax = -1e300;
    for (int i = 0; i < nt; ++i) {
        d[i] = alto(tt[i]) - basso(tt[i]);
        dmax = std::max(dmax, d[i]);
    }
    if (dmax < -TOCCO) return 0;
    if (dmax <= TOCCO) return -1;
    // The height is concave: the part spans one interval [ta, tb].
    int i = 0;
    while (d[i] < 0.0) ++i;
    const double ta = i == 0 ? 0.0 : tt[i - 1] + (tt[i] - tt[i - 1]) * (-d[i - 1]) / (d[i] - d[i - 1]);
    int j = nt - 1;
    while (d[j] < 0.0) --j;
    const double tb = j == nt - 1 ? 1.0 : tt[j] + (tt[j + 1] - tt[j]) * d[j] / (d[j] - d[j + 1]);

    auto x = [&](double t) { return t == 1.0 ? xr : xl + t * w; };
    int n = 0;
    auto aggiungi = [&](double t, double y) {
        const PuntoR p(x(t), y);
        if (n > 0 && std::fabs(p.x - v[n - 1].x) < 1e-12 && std::fabs(p.y - v[n - 1].y) < 1e-12) return;
        v[n++] = p;
    };
    aggiungi(ta, basso(ta));
    if (tBase > ta && tBase < tb) aggiungi(tBase, basso(tBase));
    aggiungi(tb, basso(tb));
    aggiungi(tb, alto(tb));
    if (tCima > ta && tCima < tb) aggiungi(tCima, alto(tCima));
    aggiungi(ta, alto(ta));
    if (n > 1 && std::fabs(v[0].x - v[n - 1].x) < 1e-12 && std::fabs(v[0].y - v[n - 1].y) < 1e-12) --n;

    // The base lies on the part where it is the lower limit.
    double misura = 0.0;
    auto tratto = [&](double t0, double t1) {
        const double tm = (t0 + t1) / 2.0;
        if (base.In(tm) >= inf.In(tm) - 1e-9) misura += t1 - t0;
    };
    if (tBase > ta && tBase < tb) {
        tratto(ta, tBase);
        tratto(tBase, tb);
    } else {
        tratto(ta, tb);
    }
    *e = misura * corda;
    return n;
}

}  // namespace ParteStriscia

// The signed area and the centroid of an outline that runs down one
// vertical and up another (the way the slicing builds a slice: upper-left,
// lower-left, lower-right, upper-right, a corner dropped where two meet), in
// closed form: the region between the straight base and the straight top,
// a trapezoid or a triangle. With t and b the top and the base ordinates at
// the left (0) and right (1) sides, h = t - b and w the width:
//   A = w (h0 + h1) / 2,
//   x = xs + w (h0 + 2 h1) / (3 (h0 + h1)),
//   y = (h0 (t0 + b0 + b1) + h1 (t0 + t1 + b1)) / (3 (h0 + h1)),
// the same values the vertex formula gives (a centroid (0, 0) for no area).
// The outline may start at its lower-left corner too (as the parts of a
// slice in a stratum do), and run either way (the area then has its sign).
// False for any other outline, and for rounded corners.
[[gnu::always_inline]] inline bool AreaTraLati(const PuntoR* v, int n, bool raccordato, double& area,
                                                PuntoR* baricentro) {
    if (raccordato) return false;
    double xs, t0, b0, xd, b1, t1;
    if (n == 4 && v[0].x == v[1].x && v[2].x == v[3].x) {
        xs = v[0].x, t0 = v[0].y, b0 = v[1].y;
        xd = v[2].x, b1 = v[2].y, t1 = v[3].y;
    } else if (n == 4 && v[3].x == v[0].x && v[1].x == v[2].x) {
        xs = v[3].x, t0 = v[3].y, b0 = v[0].y;
        xd = v[1].x, b1 = v[1].y, t1 = v[2].y;
    } else if (n == 3 && v[0].x == v[1].x) {
        xs = v[0].x, t0 = v[0].y, b0 = v[1].y;
        xd = v[2].x, b1 = t1 = v[2].y;
    } else if (n == 3 && v[1].x == v[2].x) {
        xs = v[0].x, t0 = b0 = v[0].y;
        xd = v[1].x, b1 = v[1].y, t1 = v[2].y;
    } else {
        return false;
    }
    const double w = xd - xs, h0 = t0 - b0, h1 = t1 - b1, somma = h0 + h1;
    area = 0.5 * w * somma;
    if (!baricentro) return true;
    if (area == 0.0 || somma == 0.0) {
        *baricentro = PuntoR();
        return true;
    }
    const double k = 1.0 / (3.0 * somma);
    *baricentro = PuntoR(xs + w * (h0 + 2.0 * h1) * k, (h0 * (t0 + b0 + b1) + h1 * (t0 + t1 + b1)) * k);
    return true;
}

// The weight of a part whose submerged ring (area as, centroid cs) is known:
// saturated below the water chord, dry above it; *baricentro (the part's
// centroid on entry) moves to the centroid of that weight.
double PesoDaAnello(double area, double g, double gs, double as, PuntoR cs, PuntoR* baricentro) {
    const double ad = area - as;
    const double w = ad * g + as * gs;
    if (!baricentro) return w;
    const PuntoR c = *baricentro;
    const PuntoR cd = std::fabs(ad) > 1e-5 ? (c * area - cs * as) / ad : PuntoR();
    *baricentro = std::fabs(w) > 0.0001 ? (cs * (as * gs) + cd * (ad * g)) / w : PuntoR();
    return w;
}

// The weight of a part of a few vertices (a part of a slice in a stratum,
// convex, or the slice itself) that the water chord from wl to wr (wl.x <
// wr.x) may cross, in one pass and with the result of the general walk
// below: the vertices are flagged against the chord, the one run of
// submerged vertices is closed by the two sides that cross the chord, and
// the ring's area and centroid follow from its outline. False, with nothing
// computed, where the general walk decides by rules a single run does not
// meet: more than MassimoVertici vertices, several runs, every vertex under
// the chord but not by the millimetre, a crossing side shorter than 1 cm.
bool PesoAnelloUnico(const PuntoR* v, int n, double g, double gs, PuntoR wl, PuntoR wr, double area,
                         PuntoR* baricentro, double& peso) {
    if (n < 3 || n > ParteStriscia::MassimoVertici) return false;
    const PuntoR corda = wr - wl;
    const double lunghezza = corda.Modulo();
    if (!(lunghezza > 0.0) || !(corda.x > 0.0)) return false;
    const double pendenza = corda.y / corda.x;
    const double inverso = 1.0 / lunghezza;
    bool sommersa = true;
    unsigned sotto = 0;
    for (int i = 0; i < n; ++i) {
        const PuntoR p = v[i];
        // The millimetre comparison is only worked out near the chord:
        // 2 mm away it cannot differ from the plain one.
        const double h = p.y - (wl.y + (p.x - wl.x) * pendenza);
        if (h > 0.002)
            sommersa = false;
        else if (h >= -0.002 && Millimetri(p.y) > Millimetri(Interpola(p.x, wl.x, wl.y, wr.x, wr.y)))
            sommersa = false;
        double d = corda.ProdottoVettoriale(p - wl) * inverso;
        if (std::fabs(d) < 1e-9) d = 0.0;
        if (d <= 0.0) sotto |= 1u << i;
    }
    if (sommersa) {
        peso = area * gs;
        return true;
    }
    if (sotto == 0) {
        peso = area * g;
        return true;
    }
    // The run of submerged vertices from primo to ultimo, cyclically.
    int primo = -1, ultimo = -1, ingressi = 0;
    for (int i = 0; i < n; ++i) {
        const int prima = i == 0 ? n - 1 : i - 1;
        const bool qui = (sotto >> i) & 1u, prec = (sotto >> prima) & 1u;
        if (qui && !prec) {
            primo = i;
            ++ingressi;
        }
        if (!qui && prec) ultimo = prima;
    }
    if (ingressi != 1) return false;
    // The side from a to b meets the chord's line (parallel: a).
    auto attraversa = [&](int ia, PuntoR& x) {
        const PuntoR a = v[ia];
        const PuntoR b = v[ia + 1 < n ? ia + 1 : 0];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (!(dx * dx + dy * dy > 0.0001)) return false;
        if (!IntersecaRette(a.x, a.y, b.x, b.y, wl.x, wl.y, wr.x, wr.y, x)) x = a;
        return true;
    };
    ParteStriscia::PuntiLiberi<ParteStriscia::MassimoVertici + 2> libero;
    PuntoR* anello = libero.p;
    int m = 0;
    if (!attraversa(primo == 0 ? n - 1 : primo - 1, anello[m++])) return false;
    for (int i = primo;; i = i + 1 < n ? i + 1 : 0) {
        anello[m++] = v[i];
        if (i == ultimo) break;
    }
    if (!attraversa(ultimo, anello[m++])) return false;
    PuntoR cs;
    const double as = CalcolaAreaPoligono(anello, m, baricentro ? &cs : nullptr);
    peso = PesoDaAnello(area, g, gs, as, cs, baricentro);
    return true;
}

}  // namespace

void PreparaLatiStrati(std::vector<std::vector<LatoStrato>>& lati) {
    const int n = Pendio.Strati ? Pendio.NumeroStrati : 0;
    lati.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::vector<LatoStrato>& l = lati[static_cast<size_t>(i)];
        l.clear();
        const cPoligono& g = Pendio.Strati[i].Poligono;
        const int m = g.NumeroVertici();
        for (int k = 0; k < m; ++k) {
            const PuntoR a = *g.Vertice(k);
            const PuntoR b = *g.Vertice((k + 1) % m);
            if (std::fabs(b.x - a.x) <= 1e-12) continue;
            // Counter-clockwise: the stratum lies left of each side, above a
            // side running to the right.
            if (b.x > a.x)
                l.push_back({a, b, 1, (b.y - a.y) / (b.x - a.x)});
            else
                l.push_back({b, a, 0, (a.y - b.y) / (a.x - b.x)});
        }
    }
}

void FasceLati::Prepara(const std::vector<std::vector<LatoStrato>>& lati) {
    NumeroStrati = static_cast<int>(lati.size());
    Ascisse.clear();
    for (const std::vector<LatoStrato>& l : lati)
        for (const LatoStrato& lato : l) {
            Ascisse.push_back(lato.a.x);
            Ascisse.push_back(lato.b.x);
        }
    std::sort(Ascisse.begin(), Ascisse.end());
    Ascisse.erase(std::unique(Ascisse.begin(), Ascisse.end()), Ascisse.end());
    const size_t fasce = Ascisse.size() > 1 ? Ascisse.size() - 1 : 0;
    Sotto.assign(fasce * lati.size(), -1);
    Sopra.assign(fasce * lati.size(), -1);
    for (size_t k = 0; k < fasce; ++k)
        for (size_t i = 0; i < lati.size(); ++i)
            for (size_t m = 0; m < lati[i].size(); ++m) {
                const LatoStrato& l = lati[i][m];
                if (!(l.a.x <= Ascisse[k] && l.b.x >= Ascisse[k + 1])) continue;
                int& posto = (l.sotto ? Sotto : Sopra)[k * lati.size() + i];
                posto = posto == -1 ? static_cast<int>(m) : -2;
            }
    LatiSotto.assign(Sotto.size(), LatoStrato{});
    LatiSopra.assign(Sopra.size(), LatoStrato{});
    for (size_t j = 0; j < Sotto.size(); ++j) {
        const std::vector<LatoStrato>& l = lati[j % lati.size()];
        if (Sotto[j] >= 0) LatiSotto[j] = l[static_cast<size_t>(Sotto[j])];
        if (Sopra[j] >= 0) LatiSopra[j] = l[static_cast<size_t>(Sopra[j])];
    }
}

// The friction angle and the cohesion at the base of a slice in the material
// t, as ParametriBase gives them: a soil's pair read in line, a rock's by the
// criterion.
static inline void CoppiaBase(cStriscia& s, const RecordTerreno& t, double& phi, double& c) {
    if (t.TipoMateriale == MATERIALE_ROCCIA)
        s.ParametriBase(t, &phi, &c);
    else if (OpzioniAnalisi.TipoAnalisiTerreni == 1)
        phi = t.AngoloAttritoTotale, c = t.CoesioneTotale;
    else
        phi = t.AngoloAttrito, c = t.Coesione;
}

double cStriscia::CalcolaPeso(int, int) {
    FaldaSinistra = FaldaDestra = -1e20;
    PressioneNeutra = 0.0;
    BaseInRoccia = 0;
    ForzaEsterna = PuntoForzaEsterna = ForzaAcqua = PuntoForzaAcqua = PuntoR();
    // The weight and the strengths are set by every way through the
    // weighing below (the strata's weighing clears them first), or here.
    PuntoR centro;
    double areaPoligono = 0.0;
    if (!AreaTraLati(vertici, nVertici, tipoSpigoli != 0 && dimensioneSpigoli != 0.0, areaPoligono, &centro))
        areaPoligono = cPoligono::Area(&centro);
    Baricentro = centro;
    Area = areaPoligono;
    if (!HaSpigoli(*this)) {
        Peso = 0.0;
        Coesione = Attrito = 0.0;
        CoesioneSinistra = CoesioneDestra = AttritoSinistro = AttritoDestro = 0.0;
        return areaPoligono;
    }
    // The corners hold while the slice is weighed (or longer, when the
    // caller fixed them).
    const bool fissati = spigoliValidi;
    if (!fissati) FissaSpigoli();
    struct Guardia {
        bool* valido;
        bool resta;
        ~Guardia() { *valido = resta; }
    } guardia{&spigoliValidi, fissati};
    const Spigoli s = spigoliPeso;
    const bool acqua = AcquaSuperficie(*this);

    if (acqua) {
        const PuntoR b = (s.is + s.id) * 0.5;
        FaldaSinistra = QuotaFaldaIn(*this, FALDA_FREATICA, s.ss.x);
        FaldaDestra = QuotaFaldaIn(*this, FALDA_FREATICA, s.sd.x);
        // Steady flow along a water table inclined by i reduces the pore
        // pressure by cos² i, which is 1 / (1 + tan² i) with tan i the
        // table's slope across the slice; a slice of no width has no
        // inclination.
        double k = 1.0;
        const double larghezza = s.id.x - s.is.x;  // Larghezza(), of the fixed corners
        if (OpzioniAnalisi.RegimeFalda == 1 && larghezza > 0.0) {
            const double pendenza = (FaldaDestra - FaldaSinistra) / larghezza;
            k = 1.0 / (1.0 + pendenza * pendenza);
        }
        if (!(OpzioniAnalisi.TipoAnalisiTerreni == 1 && !StratiRocciaModello(*this, 0))) {
            const double h = QuotaFaldaIn(*this, FALDA_FREATICA, b.x);
            double p = -1000.0;
            if (h > b.y && QuotaLineaAcqua(*this, FALDA_PIEZOMETRICA, b.x, p))
                PressioneNeutra = Massimo((p - b.y) * PESO_ACQUA, 0.0) * k;
        }
        if (s.ss.y <= FaldaSinistra || s.sd.y <= FaldaDestra) {
            CalcolaAcquaLibera();
            const double e = ForzaEsterna.y + ForzaAcqua.y;
            if (std::fabs(e) > 0.001)
                PuntoForzaEsterna = (PuntoForzaEsterna * ForzaEsterna.y + PuntoForzaAcqua * ForzaAcqua.y) / e;
            else
                PuntoForzaEsterna = PuntoR();
            ForzaEsterna += ForzaAcqua;
        }
    }

    if (Pendio.Strati && Pendio.NumeroStrati == 1) {
        const cStrato& strato = Pendio.Strati[0];
        const RecordTerreno& t = TerrenoPerSuperficie(*this, strato.IndiceTerreno);
        if (strato.Impermeabile()) {
            PressioneNeutra = 0.0;
            Peso = areaPoligono * t.PesoVolume;
        } else if (acqua && (FaldaSinistra > s.is.y || FaldaDestra > s.id.y)) {
            Peso = PesoParteImmersa(*this, strato.IndiceTerreno, areaPoligono, &Baricentro);
        } else {
            Peso = areaPoligono * t.PesoVolume;
        }
        double phi = 0.0, c = 0.0;
        CoppiaBase(*this, t, phi, c);
        Coesione = CoesioneSinistra = CoesioneDestra = c * 10000.0;
        Attrito = AttritoSinistro = AttritoDestro = phi * RADIANTI;
        BaseInRoccia = t.TipoMateriale;
        Area = areaPoligono;
    } else {
        const double a = CalcolaPesoStrati();
        if (StratiRocciaModello(*this, 1)) BaseInRoccia = 1;
        if (std::fabs(a - areaPoligono) > 0.001 * std::fabs(areaPoligono)) SegnalaStato(*this, 101);
        Area = a;
    }
    return areaPoligono;
}

double cStriscia::CalcolaPesoStrati() {
    Peso = 0.0;
    ForzaSismica = PuntoR();
    Coesione = Attrito = 0.0;
    CoesioneSinistra = CoesioneDestra = AttritoSinistro = AttritoDestro = 0.0;
    if (!HaSpigoli(*this)) return 0.0;
    // SpigoliStriscia, in line: the weighing has fixed them.
    const Spigoli s = spigoliValidi ? spigoliPeso : SpigoliDi(*this);
    const double l = LunghezzaBase;
    const bool asciutta = !AcquaSuperficie(*this) || (s.is.y > FaldaSinistra && s.id.y > FaldaDestra);

    // The material of every part with its length of base, in stratum order:
    // their strength is taken once the slice is weighed, so that a rock
    // sees the vertical stress of the whole slice.
    using ParteBase = ContestoStriscia::ParteBase;
    std::vector<ParteBase> basiLocali;
    ParteBase* basi = nullptr;
    int numeroBasi = 0;
    const int numeroStrati = Pendio.Strati ? Pendio.NumeroStrati : 0;
    // The sides of the strata make the parts without clipping; Sarma's
    // side strength needs the clipped outline.
    const std::vector<std::vector<LatoStrato>>* lati =
        Contesto && OpzioniAnalisi.MetodoCorrente != METODO_SARMA ? Contesto->LatiStrati : nullptr;
    if (lati && static_cast<int>(lati->size()) != numeroStrati) lati = nullptr;
    const ParteStriscia::StrisciaInFasce fascia(lati ? Contesto->Fasce : nullptr, s.ss.x, s.sd.x,
                                                lati ? &Contesto->UltimaFascia : nullptr);
    const double corda = lati ? ParteStriscia::CordaBase(s) : 0.0;

    // The usual slice of a layered model lies wholly inside one stratum
    // and clear of the others: its one part is the slice, a trapezoid
    // between its base and top chords (the values Trova gives that part,
    // without building it), weighed dry, saturated or across the water
    // chord as its stratum lies to the water table, its base
    // wholly in that stratum's soil: the sums below of that one part, in
    // line (an end slice, a triangle, the same). Where the part has no
    // area, the strata are weighed one by one.
    if (lati && Contesto->Fasce) {
        const int i = ParteStriscia::StratoUnico(s, *Contesto->Fasce, fascia);
        const cStrato* strato = i >= 0 && i < numeroStrati ? &Pendio.Strati[i] : nullptr;
        if (strato) {
            const ParteStriscia::Retta base{s.is.y, s.id.y}, cima{s.ss.y, s.sd.y};
            const double h0 = cima.y0 - base.y0, h1 = cima.In(1.0) - base.In(1.0);
            // AreaTraLati of the four corners Trova would list.
            double a = std::fabs(0.5 * (s.sd.x - s.ss.x) * (h0 + h1));
            const bool trapezio = h0 >= 1e-12 && h1 >= 1e-12;
            // At an end of the surface a side of no height: the part is a
            // triangle, its vertices and area as the strata's loop below
            // finds them.
            ParteStriscia::PuntiLiberi<4> liberiTriangolo;
            PuntoR* const triangolo = liberiTriangolo.p;
            int nTriangolo = 4;
            if (!trapezio) {
                double e = 0.0;
                nTriangolo = ParteStriscia::Dentro(s, corda, triangolo, &e);
                a = 0.0;
                if (nTriangolo >= 3 && !AreaTraLati(triangolo, nTriangolo, false, a, nullptr))
                    a = CalcolaAreaPoligono(triangolo, nTriangolo);
                a = std::fabs(a);
            }
            if (nTriangolo >= 3 && a >= 1e-6) {
                const int indice = strato->IndiceTerreno;
                const RecordTerreno& t = TerrenoPerSuperficie(*this, indice);
                const bool impermeabile = strato->Impermeabile();
                if (!(std::fabs(corda - l) < 0.0001)) {
                    if (corda > 0.0) BaseInRoccia = t.TipoMateriale;
                } else if (Terreni && indice < ContatoriLavoro.NumeroTerreni &&
                           Terreni[indice].TipoMateriale == MATERIALE_ROCCIA) {
                    BaseInRoccia = 1;
                }
                if (!asciutta && !impermeabile && strato->PosizioneFalda == 2) {
                    // The water table crosses the stratum: the part (the
                    // slice's corners as Trova lists them) weighs dry above
                    // the water chord and saturated below it.
                    const PuntoR v[4] = {PuntoR(s.ss.x, base.y0), PuntoR(s.sd.x, base.In(1.0)),
                                         PuntoR(s.sd.x, cima.In(1.0)), PuntoR(s.ss.x, cima.y0)};
                    Peso = 0.0 + PesoParteImmersa(trapezio ? v : triangolo, nTriangolo, indice, a, nullptr);
                } else {
                    Peso = 0.0 + (!asciutta && !impermeabile && strato->PosizioneFalda == 1 ? a * t.PesoVolumeSaturo
                                                                                           : a * t.PesoVolume);
                }
                // The base's strength once the slice is weighed, its soil's
                // record taken again as for every part.
                double phi = 0.0, c = 0.0;
                CoppiaBase(*this, TerrenoPerSuperficie(*this, indice), phi, c);
                const double sommaCoesione = 0.0 + corda * c * 10000.0;
                const double sommaAttrito = 0.0 + corda * phi;
                const double inversoL = l > 0.0 ? 1.0 / l : 0.0;
                if (l > 0.0) {
                    Coesione = sommaCoesione * inversoL;
                    Attrito = sommaAttrito * RADIANTI * inversoL;
                }
                const double basePermeabile = impermeabile ? 0.0 : 0.0 + corda;
                const double baseImpermeabile = impermeabile ? 0.0 + corda : 0.0;
                if (AcquaPresente) PressioneNeutra *= basePermeabile * inversoL;
                if (std::fabs(baseImpermeabile + basePermeabile - l) > 0.05) SegnalaStato(*this, 105);
                return 0.0 + a;
            }
        }
    }

    if (Contesto) {
        Contesto->RiservaParti(numeroStrati);
        basi = Contesto->Parti;
    } else {
        basiLocali.resize(static_cast<size_t>(numeroStrati));
        basi = basiLocali.data();
    }
    int primo = -1, secondo = -1;
    double sommaArea = 0.0, sommaPeso = 0.0, baseImpermeabile = 0.0, basePermeabile = 0.0;
    ParteStriscia::PuntiLiberi<ParteStriscia::MassimoVertici> liberi;
    PuntoR* const convessa = liberi.p;
    // A part of area a with the length e of the base on it, weighing w.
    auto aggiungiParte = [&](const cStrato& strato, const RecordTerreno& t, int indice, double a, double w, double e) {
        basi[numeroBasi++] = {indice, e};
        (strato.Impermeabile() ? baseImpermeabile : basePermeabile) += e;
        sommaArea += a;
        sommaPeso += w;
        if (primo == -1) {
            if (e > 0.0) BaseInRoccia = t.TipoMateriale;
        } else if (Terreni && primo < ContatoriLavoro.NumeroTerreni &&
                   Terreni[primo].TipoMateriale == MATERIALE_ROCCIA) {
            BaseInRoccia = 1;
        }
    };
    // The weight of a part of area a wholly above or below the water table
    // (dry, or saturated in a permeable stratum under it).
    auto pesoParte = [&](const cStrato& strato, const RecordTerreno& t, double a) {
        return !asciutta && !strato.Impermeabile() && strato.PosizioneFalda == 1 ? a * t.PesoVolumeSaturo
                                                                                  : a * t.PesoVolume;
    };
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        double e = 0.0;
        int n = lati ? ParteStriscia::Trova(s, corda, (*lati)[static_cast<size_t>(i)], Contesto->Fasce, fascia, i,
                                            convessa, &e)
                     : -1;
        cPoligono parte;
        const PuntoR* v = convessa;
        if (n < 0) {
            parte = ParteInStrato(*this, strato.Poligono, &e);
            n = parte.NumeroVertici();
            v = parte.Vertici();
        }
        if (n == 0) continue;
        const int indice = strato.IndiceTerreno;
        if (n < 3) {
            // A stratum that only touches the base lies below it.
            if (std::fabs(e - l) < 0.0001) secondo = indice;
            continue;
        }
        const RecordTerreno& t = TerrenoPerSuperficie(*this, indice);
        // The part's area alone: the slice keeps the centroid of its
        // polygon, and a part's weight does not depend on where the part's
        // own centroid lies.
        double a = 0.0;
        if (!AreaTraLati(v, n, false, a, nullptr)) a = CalcolaAreaPoligono(v, n);
        a = std::fabs(a);
        if (a >= 1e-6 && std::fabs(e - l) < 0.0001) primo = indice;
        if (a < 1e-6) {
            if (std::fabs(e - l) < 0.001) secondo = indice;
            e = 0.0;
        }

        const double w = !asciutta && !strato.Impermeabile() && strato.PosizioneFalda == 2
                             ? PesoParteImmersa(v, n, indice, a, nullptr)
                             : pesoParte(strato, t, a);
        aggiungiParte(strato, t, indice, a, w, e);
        if (!parte.Vuoto()) ResistenzaLati(parte, t);
    }

    if (OpzioniAnalisi.MetodoCorrente == METODO_SARMA) {
        const double sinistro = LatoSinistro().Lunghezza();
        const double destro = LatoDestro().Lunghezza();
        if (sinistro > 1e-5) {
            CoesioneSinistra /= sinistro;
            AttritoSinistro /= sinistro;
        }
        if (destro > 1e-5) {
            CoesioneDestra /= destro;
            AttritoDestro /= destro;
        }
        AttritoSinistro *= RADIANTI;
        AttritoDestro *= RADIANTI;
    }

    Peso = sommaPeso;
    double sommaCoesione = 0.0, sommaAttrito = 0.0;
    for (int k = 0; k < numeroBasi; ++k) {
        const ParteBase& b = basi[k];
        double phi = 0.0, c = 0.0;
        CoppiaBase(*this, TerrenoPerSuperficie(*this, b.terreno), phi, c);
        sommaCoesione += b.base * c * 10000.0;
        sommaAttrito += b.base * phi;
    }
    // A base of no length has no mean strength. One division for the
    // three means.
    const double inversoL = l > 0.0 ? 1.0 / l : 0.0;
    if (l > 0.0) {
        Coesione = sommaCoesione * inversoL;
        Attrito = sommaAttrito * RADIANTI * inversoL;
    }
    if (primo >= 0 && secondo >= 0) ParametriBaseDueStrati(primo, secondo);

    if (AcquaPresente) PressioneNeutra *= basePermeabile * inversoL;
    if (std::fabs(baseImpermeabile + basePermeabile - l) > 0.05) SegnalaStato(*this, 105);
    return sommaArea;
}

double cStriscia::PesoParteImmersa(const cPoligono& parte, int terreno, double area, PuntoR* baricentro) {
    return PesoParteImmersa(parte.Vertici(), parte.NumeroVertici(), terreno, area, baricentro);
}

double cStriscia::PesoParteImmersa(const PuntoR* v, int n, int terreno, double area, PuntoR* baricentro) {
    const RecordTerreno& t = TerrenoPerSuperficie(*this, terreno);
    const double g = t.PesoVolume;
    const double gs = t.PesoVolumeSaturo;
    const Spigoli s = SpigoliStriscia();
    const PuntoR wl(s.ss.x, FaldaSinistra);
    const PuntoR wr(s.sd.x, FaldaDestra);
    if (n < 3) return area * gs;
    double w = 0.0;
    if (PesoAnelloUnico(v, n, g, gs, wl, wr, area, baricentro, w)) return w;

    // Room for the flags and the ring: on the stack for the few vertices of
    // a part found between two sides (six at most).
    constexpr int POCHI = 8;
    char sottoPochi[POCHI];
    PuntoR anelloPochi[POCHI + 2];
    std::vector<char> sottoMolti;
    std::vector<PuntoR> anelloMolti;
    char* sotto = sottoPochi;
    PuntoR* anello = anelloPochi;
    if (n > POCHI) {
        sottoMolti.resize(static_cast<size_t>(n));
        anelloMolti.resize(static_cast<size_t>(n) + 2);
        sotto = sottoMolti.data();
        anello = anelloMolti.data();
    }

    // Every vertex on or below the water chord (to the millimetre): the
    // part is wholly submerged. For a whole slice this is its top: the
    // upper corners against the water levels of the two sides.
    bool sommersa = true, asciutta = true;
    // DistanzaConSegno from wl to wr, its length taken once.
    const PuntoR corda = wr - wl;
    const double lunghezza = corda.Modulo();
    for (int i = 0; i < n; ++i) {
        const PuntoR p = v[i];
        const double yw = Interpola(p.x, wl.x, wl.y, wr.x, wr.y);
        if (Millimetri(p.y) > Millimetri(yw)) sommersa = false;
        double d = lunghezza > 0 ? corda.ProdottoVettoriale(p - wl) / lunghezza : p.Distanza(wl);
        if (std::fabs(d) < 1e-9) d = 0.0;
        sotto[i] = d <= 0.0;
        if (sotto[i]) asciutta = false;
    }
    if (sommersa) return area * gs;
    // No vertex under the water chord: a part wholly above the water table
    // weighs dry.
    if (asciutta) return area * g;

    // The submerged ring: the entry point where the outline goes under the
    // water chord, the submerged vertices, the exit point. The walk starts
    // just after the last dry vertex so that the submerged vertices follow
    // one another along the outline, wherever the outline's first vertex is.
    int ultimoAsciutto = 0;
    for (int i = 0; i < n; ++i)
        if (!sotto[i]) ultimoAsciutto = i;
    const int inizio = (ultimoAsciutto + 1) % n;
    int primo = -1, ultimo = -1;
    int m = 1;  // anello[0]: the entry point
    for (int k = 0, i = inizio; k < n; ++k, i = i + 1 < n ? i + 1 : 0) {
        if (!sotto[i]) continue;
        if (primo < 0) primo = i;
        ultimo = i;
        anello[m++] = v[i];
    }
    PuntoR x;
    int da = 0;
    if (PuntoSuFalda(v, n, (primo + n - 1) % n, wl, wr, x))
        anello[0] = x;
    else
        da = 1;
    if (PuntoSuFalda(v, n, ultimo, wl, wr, x)) anello[m++] = x;
    if (m - da < 3) return area * gs;

    PuntoR cs;
    const double as = CalcolaAreaPoligono(anello + da, m - da, baricentro ? &cs : nullptr);
    return PesoDaAnello(area, g, gs, as, cs, baricentro);
}

void cStriscia::CalcolaAcquaLibera() {
    if (!HaSpigoli(*this)) return;
    const Spigoli s = SpigoliStriscia();
    const PuntoR ul = s.ss;
    const PuntoR ur = s.sd;
    const double lt = ul.Distanza(ur);
    // A top of no length has no direction for the water to push along.
    if (!(lt > 0.0)) return;
    const double cosb = (ur.x - ul.x) / lt;
    const double sinb = (ur.y - ul.y) / lt;

    PuntoR da, a;
    PuntoR poligono[4];
    int n = 0;
    if (ul.y <= FaldaSinistra && ur.y <= FaldaDestra) {
        da = ul;
        a = ur;
        poligono[n++] = PuntoR(ul.x, FaldaSinistra);
        poligono[n++] = ul;
        poligono[n++] = ur;
        poligono[n++] = PuntoR(ur.x, FaldaDestra);
    } else {
        PuntoR x;
        if (!IntersecaSegmenti(ul, ur, PuntoR(ul.x, FaldaSinistra), PuntoR(ur.x, FaldaDestra), x)) return;
        if (ul.y <= FaldaSinistra) {
            da = ul;
            a = x;
            poligono[n++] = PuntoR(ul.x, FaldaSinistra);
            poligono[n++] = ul;
            poligono[n++] = x;
        } else if (ur.y <= FaldaDestra) {
            da = x;
            a = ur;
            poligono[n++] = x;
            poligono[n++] = ur;
            poligono[n++] = PuntoR(ur.x, FaldaDestra);
        } else {
            return;
        }
    }
    const double ls = da.Distanza(a);
    const PuntoR m = (da + a) * 0.5;
    const double h = QuotaFaldaIn(*this, FALDA_FREATICA, m.x);
    ForzaAcqua = PuntoR(sinb, cosb) * (PESO_ACQUA * (h - m.y) * ls);

    PuntoR centro;
    const double areaAcqua = CalcolaAreaPoligono(poligono, n, &centro);
    // Water only touching the top has no centroid: the force, then 0,
    // acts at the middle of the submerged top.
    const double xc = areaAcqua != 0.0 ? centro.x : m.x;
    const double yc = std::fabs(a.x - da.x) <= 0.0001 ? da.y : Interpola(xc, da.x, da.y, a.x, a.y);
    PuntoForzaAcqua = PuntoR(xc, yc);
}

void cStriscia::CalcolaCarichi() {
    if (!Pendio.Carichi || Pendio.NumeroCarichi <= 0 || !HaSpigoli(*this)) return;
    const bool sismica = SismicaSuperficie(*this);
    double gG = 1.0, gQ = 1.0;
    const int normativa = ContatoriLavoro.Normativa;
    if ((normativa == 1 || normativa == 2) && CasoSuperficie(*this) == 1) {
        const RecordCoefficientiParziali& c = sismica ? CoefficientiParzialiSisma : CoefficientiParziali;
        gG = c[CP_GAMMA_G_SFAVOREVOLE];
        gQ = c[CP_GAMMA_Q_SFAVOREVOLE];
    }
    const Spigoli s = SpigoliStriscia();
    const double xl = s.ss.x;
    const double xr = s.sd.x;
    double sv = 0.0, sh = 0.0, mv = 0.0, mh = 0.0;
    for (int i = 0; i < Pendio.NumeroCarichi; ++i) {
        const RecordCarico& q = Pendio.Carichi[i];
        double f = gG;
        if (q.Durata != CARICO_PERMANENTE) f = gQ * (sismica ? q.CoeffCombinazioneSismica : 1.0);
        const double x1 = q.XInizio;
        const double x2 = q.XFine;
        if (q.Tipo == CARICO_CONCENTRATO) {
            if (!OpzioniAnalisi.CarichiConcentratiAttivi || !(xl <= x1 && x1 < xr)) continue;
            const double v = f * q.QyInizio;
            const double h = f * q.QxInizio;
            sv += v;
            sh += h;
            mv += v * x1;
            mh += h * q.Quota;
        } else if (q.Tipo == CARICO_DISTRIBUITO) {
            if (!OpzioniAnalisi.CarichiDistribuitiAttivi || !(xl < x2 && xr > x1) || std::fabs(x2 - x1) < 0.001)
                continue;
            const double qx1 = f * q.QxInizio, qx2 = f * q.QxFine;
            const double qy1 = f * q.QyInizio, qy2 = f * q.QyFine;
            const double a = Massimo(xl, x1);
            const double b = Minimo(xr, x2);
            if (std::fabs(qy1) > 1.0 || std::fabs(qy2) > 1.0) {
                const double r = RisultanteTrapezio(qy1, qy2, x1, x2, a, b, b - a);
                sv += r;
                mv += r * (a + b) / 2.0;
            }
            if (std::fabs(qx1) > 1.0 || std::fabs(qx2) > 1.0) {
                double ya = Pendio.QuotaSuperficie(0, a);
                double yb = Pendio.QuotaSuperficie(0, b);
                if (ya > yb) ScambiaDouble(ya, yb);
                const double r = RisultanteTrapezio(qx1, qx2, x1, x2, a, b, yb - ya);
                sh += r;
                mh += r * (ya + yb) / 2.0;
            }
        }
    }
    // The point of application moves to the resultant; forces that cancel
    // the present ones leave it where it is.
    if (std::fabs(sv) > 0.001 && ForzaEsterna.y + sv != 0.0)
        PuntoForzaEsterna.x = (ForzaEsterna.y * PuntoForzaEsterna.x + mv) / (ForzaEsterna.y + sv);
    if (std::fabs(sh) > 0.001 && ForzaEsterna.x + sh != 0.0)
        PuntoForzaEsterna.y = (ForzaEsterna.x * PuntoForzaEsterna.y + mh) / (ForzaEsterna.x + sh);
    ForzaEsterna += PuntoR(sh, sv);
}

// ---------------------------------------------------------------------------
// Base strength

void cStriscia::ParametriBase(const RecordTerreno& t, double* attrito, double* coesione) {
    double phi = t.AngoloAttrito;
    double c = t.Coesione;
    if (t.TipoMateriale == MATERIALE_ROCCIA) {
        Roccia.mb = t.mb;
        Roccia.s = t.s;
        Roccia.a = t.a;
        Roccia.AttritoResiduo = t.AngoloResiduo;
        Roccia.PesoVolume = t.PesoVolume;
        Roccia.JRC = t.JRC;
        Roccia.JCS = t.JCS;
        Roccia.SigmaCi = t.SigmaCi;
        const double altezza = (AltezzaSinistra() + AltezzaDestra()) / 2.0;
        const double larghezza = Larghezza();
        cHoekBarton roccia;
        roccia.Calcola(OpzioniAnalisi.CriterioRocce, larghezza > 0.0 ? Peso / larghezza : 0.0, altezza, this);
        phi = roccia.Attrito;
        c = roccia.Coesione;
    } else if (OpzioniAnalisi.TipoAnalisiTerreni == 1) {
        phi = t.AngoloAttritoTotale;
        c = t.CoesioneTotale;
    }
    if (attrito) *attrito = phi;
    if (coesione) *coesione = c;
}

void cStriscia::ParametriBaseDueStrati(int sopra, int sotto) {
    const RecordTerreno& a = TerrenoPerSuperficie(*this, sopra, 0);
    const RecordTerreno& b = TerrenoPerSuperficie(*this, sotto, 1);
    const bool rocciaA = a.TipoMateriale == MATERIALE_ROCCIA;
    const bool rocciaB = b.TipoMateriale == MATERIALE_ROCCIA;
    auto prendi = [this](double phi, double c) {
        Coesione = c * 10000.0;
        Attrito = phi * RADIANTI;
    };
    double phiA = 0.0, cA = 0.0, phiB = 0.0, cB = 0.0;
    if (rocciaA != rocciaB) {
        ParametriBase(rocciaA ? a : b, &phiA, &cA);
        prendi(phiA, cA);
        BaseInRoccia = 1;
    } else if (rocciaA) {
        BaseInRoccia = 1;
        ParametriBase(a, &phiA, &cA);
        ParametriBase(b, &phiB, &cB);
        if (cB < cA)
            prendi(phiB, cB);
        else
            prendi(phiA, cA);
    } else if (OpzioniAnalisi.TipoAnalisiTerreni == 1) {
        if (b.CoesioneTotale < a.CoesioneTotale)
            prendi(b.AngoloAttritoTotale, b.CoesioneTotale);
        else
            prendi(a.AngoloAttritoTotale, a.CoesioneTotale);
    } else if (OpzioniAnalisi.TipoAnalisiTerreni == 0) {
        const double sigma = LunghezzaBase > 0.0 ? Peso / LunghezzaBase / 10000.0 : 0.0;
        const double tauA = std::tan(a.AngoloAttrito * RADIANTI) * sigma + a.Coesione;
        const double tauB = std::tan(b.AngoloAttrito * RADIANTI) * sigma + b.Coesione;
        if (tauA <= tauB)
            prendi(a.AngoloAttrito, a.Coesione);
        else
            prendi(b.AngoloAttrito, b.Coesione);
    }
}

void cStriscia::ResistenzaLati(const cPoligono& parte, const RecordTerreno& t) {
    if (OpzioniAnalisi.MetodoCorrente != METODO_SARMA) return;
    const SegmentoR sinistro = LatoSinistro();
    const SegmentoR destro = LatoDestro();
    // The part's sides along the right side run upwards (counter-clockwise).
    const SegmentoR destroSu(destro.Fine, destro.Inizio);
    const bool suSinistro = sinistro.Lunghezza() > 0.1;
    const bool suDestro = destro.Lunghezza() > 0.1;
    for (int i = 0; i < parte.NumeroVertici(); ++i) {
        const SegmentoR lato = parte.Lato(i);
        const double l = lato.Lunghezza();
        if (suSinistro && sinistro.ContieneSegmentoConcorde(lato)) {
            CoesioneSinistra += l * t.Coesione * 10000.0;
            AttritoSinistro += l * t.AngoloAttrito;
        }
        if (suDestro && destroSu.ContieneSegmentoConcorde(lato)) {
            CoesioneDestra += l * t.Coesione * 10000.0;
            AttritoDestro += l * t.AngoloAttrito;
        }
    }
}
