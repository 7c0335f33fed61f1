// The slice's construction from its corners, its corners and sides, its
// base (with the arctangent of the base chord, by tables), its drawing and
// export. Its parts in the strata, weight, water, loads and base strength
// are in U_striscia_peso.cpp; the slicing of a surface into slices is in
// analysis/U_strisce.cpp.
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

// Works without knowing how many corners were dropped. In the triangle (0, 5), (2, 3), (2, 6) only
// vertex 0 lies at x = 0, so both left corners become (0, 5), while the right side gives (2, 3)
// below and (2, 6) above.
Spigoli SpigoliDi(const PuntoR* p, int n) {
    // Fewer than three vertices make no slice: every corner is (0, 0)
    // rather than a read past the vertices.
    if (n < 3) return {};
    // The abscissae of vertices 0 and 2 stand for the whole sides: the corners returned carry
    // exactly these two values, even when a matching vertex differs from them by less than 1e-6.
    const double xs = p[0].x;
    const double xd = p[2].x;
    // The lowest and the highest vertex at each side (within 1e-6), as
    // VerticeBassoInX and VerticeAltoInX find them, in one pass.
    double bs = 1e20, as = -1e20, bd = 1e20, ad = -1e20;
    // Vertex 0 passes the left test and vertex 2 the right one, so with ordinates inside ±1e20 the
    // starting values are replaced on both sides before the corners are made.
    for (int i = 0; i < n; ++i) {
        const PuntoR v = p[i];
        // The two side tests are independent, not alternatives: when the sides are closer than
        // 1e-6, one vertex can count for both.
        if (std::fabs(v.x - xs) < 1e-6) {
            if (v.y < bs) bs = v.y;
            if (v.y > as) as = v.y;
        }
        if (std::fabs(v.x - xd) < 1e-6) {
            if (v.y < bd) bd = v.y;
            if (v.y > ad) ad = v.y;
        }
    }
    // The order must stay that of the members of Spigoli: upper-left, lower-left, lower-right,
    // upper-right. Swapping two of them would compile and turn heights and base upside down.
    return {PuntoR(xs, as), PuntoR(xs, bs), PuntoR(xd, bd), PuntoR(xd, ad)};
}

Spigoli SpigoliDi(const cPoligono& p) { return SpigoliDi(p.Vertici(), p.NumeroVertici()); }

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
// Entry k holds atan(k/128), so entry 64 is atan 0.5 = 0.4636476090008061. There is one entry more
// than NODI_ARCOTANGENTE because a quotient of exactly 1 picks node 128.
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
// These entries must stay paired index by index with ARCOTANGENTE_NODI: each is what the double in
// the same place lacks of the exact arctangent.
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
// Entry 0 is the part of pi/2 that its double cannot hold, about 6.1e-17. As with the other pair
// of tables, a value and its rest only make sense at the same index.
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
    // The work is done on magnitudes, so the tables need cover only quotients from 0 to 1; the
    // sign comes back at the return.
    const double ay = std::fabs(dy), ax = std::fabs(dx);
    // Chooses the pair of tables. For dy = 3, dx = 4 the quotient 0.75 hits node 96 and the answer
    // is its arctangent, 0.6435011087932844; for dy = 4, dx = 3 the same node is used, but the
    // answer is its complement, 0.9272952180016122.
    const bool inversa = ay > ax;
    const double n = inversa ? ax : ay, d = inversa ? ay : ax;
    // The bounds keep d well inside the range of a float, and above zero for the divisions below.
    // An n too small for a float merely becomes 0 there and picks node 0, while u is still worked
    // out from the double.
    if (!(d > 1e-30 && d < 1e30)) return std::atan(dy / dx);
    // The cast truncates, which gives the node at or just below the quotient: for dy = 1, dx = 3
    // it is 0.3333 x 128 = 42.67, so k = 42.
    int k = static_cast<int>(static_cast<float>(n) / static_cast<float>(d) * NODI_ARCOTANGENTE);
    // Since n does not exceed d, the quotient reaches 1 at most and k reaches 128; the clamp holds
    // the index to the last entry of the tables.
    if (k > NODI_ARCOTANGENTE) k = NODI_ARCOTANGENTE;
    // Exact: 1/128 is a power of two and k is small, so the node brings no rounding error of its
    // own into u.
    const double c = k * (1.0 / NODI_ARCOTANGENTE);
    // With n = 1, d = 3 and c = 42/128 = 0.328125 this is 0.015625 / 3.328125 = 0.0046948. The
    // divisor is at least d, hence not zero.
    const double u = (n - c * d) / (d + c * n);
    const double z = u * u;
    // The leading u stays outside the product, so that only the small correction suffers the
    // rounding of the nested terms. For u = 0.0046948 the correction is about -3.4e-8.
    const double p = u + u * z * (-1.0 / 3.0 + z * (1.0 / 5.0 + z * (-1.0 / 7.0)));
    // The parentheses matter: the rest is around 1e-17 and would vanish if added straight to the
    // table value, so it joins p first. In the inverted case p is subtracted, because the angle is
    // pi/2 less the one found. For 1/3 the sum is 0.3170557532 + 0.0046948012 = 0.3217505544.
    const double y = inversa ? ARCOTANGENTE_COMPLEMENTI[k] + (ARCOTANGENTE_COMPLEMENTI_RESTO[k] - p)
                             : ARCOTANGENTE_NODI[k] + (ARCOTANGENTE_NODI_RESTO[k] + p);
    // The sign is that of the quotient, not of a quadrant: (-1, -1) gives pi/4 just as (1, 1)
    // does. The result therefore stays between -pi/2 and pi/2.
    return (dy < 0.0) != (dx < 0.0) ? -y : y;
}

}  // namespace

// Reached from the conversion of an AngoloBase to double, which calls it only for a stored chord,
// that is with dx not 0. Nothing is cached, so each reading of the angle repeats the work.
double AngoloBase::DellaCorda(double dy, double dx) { return ArcoTangente(dy, dx); }

namespace {

// The pen keeps the width in force and changes only colour and style. The pen and brush chosen
// here are not put back, so a caller that draws something else afterwards must choose its own.
void DisegnaParte(Ze_Dxf& dxf, const cPoligono& parte, const cStrato& strato, double k, int riempi) {
    ScegliPenna(&dxf, clBlack, psSolid, dxf.Pen ? dxf.Pen->Width : dxf.SpessorePenna, 0);
    // Read before any brush is chosen, so that the hollow brush can be asked for with the colour
    // already in force.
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
    // The loop does not stop at the first match: when sides 1 and 2 both lie along the segment,
    // the answer is 2.
    int ultimo = -1;
    for (int i = 0; i < parte.NumeroVertici(); ++i)
        if (s.ContieneSegmentoConcorde(parte.Lato(i))) ultimo = i;
    return ultimo;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reuse

void ContestoStriscia::LineaAcqua::Imposta(const cPolilinea& l) {
    // Keeps a pointer into the polyline, not a copy of its vertices. The polyline must outlive
    // this record, and Imposta must be called again if its vertex array moves or its count
    // changes.
    v = l.Vertici();
    n = l.NumeroVertici();
    crescente = n >= 2;
    // Strict growth is required: two equal abscissae, a vertical step, turn the flag off, and the
    // loop ends there. The direct reading of the line relies on there being one ordinate for each
    // x.
    for (int i = 0; crescente && i + 1 < n; ++i) crescente = v[i].x < v[i + 1].x;
}

// Clears in two stages: the shared part first, then the fields RiusaDaPesare leaves alone because
// the base and weight calculations write them. A field added to CampiStriscia needs its reset in
// one of the two places.
void cStriscia::Riusa() {
    RiusaDaPesare();
    BaseInRoccia = 0;
    Peso = Area = 0.0;
    Baricentro = ForzaEsterna = PuntoForzaEsterna = ForzaAcqua = PuntoForzaAcqua = PuntoR();
    InclinazioneBase = 0.0;
    LunghezzaBase = PressioneNeutra = Coesione = Attrito = 0.0;
    SenoBase = 0.0;
    // Sine 0 and cosine 1 agree with the inclination 0 set above, the values of a horizontal base.
    CosenoBase = 1.0;
    // NaN equals nothing, not even itself, so SenoCosenoValidi answers false until CalcolaBase has
    // found a sine and cosine.
    InclinazioneSeno = std::numeric_limits<double>::quiet_NaN();
    SenoSenzaInclinazione = false;
    CoesioneSinistra = CoesioneDestra = AttritoSinistro = AttritoDestro = 0.0;
    FaldaSinistra = FaldaDestra = 0.0;
}

// Takes the default argument, so the per-slice results, the rock data and the reserved values are
// cleared too; RiusaECostruisci can leave them as they are.
void cStriscia::RiusaDaPesare() { AzzeraDaPesare(); }


// ---------------------------------------------------------------------------
// Corners, measures and sides

cStriscia::Spigoli cStriscia::SpigoliDiVertici(const PuntoR* v, int n) { return SpigoliDi(v, n); }

// Goes to the vertices even when corners are already fixed, so a second call after a change of the
// polygon refreshes them.
void cStriscia::FissaSpigoli() {
    spigoliPeso = SpigoliDi(*this);
    spigoliValidi = true;
}

int cStriscia::CostruisciDaSpigoli(PuntoR ss, PuntoR is, PuntoR id, PuntoR sd) {
    // The comparison is exact on purpose of the call that follows, which takes a single abscissa
    // for each side. Corners that differ even slightly in x go the general way below, which keeps
    // each point as given.
    if (is.x == ss.x && id.x == sd.x) return CostruisciDaLati(ss.x, ss.y, is.y, sd.x, id.y, sd.y);
    // Corners closer than 1e-6 are one vertex (squared distances: no root):
    // a corner goes when it meets the one kept before it or the first.
    PuntoR v[4];
    int n = 0;
    v[n++] = ss;
    // With ss = is = (0, 5), id = (2, 3) and sd = (2, 6) the second corner is dropped and three
    // vertices remain, the third being on the right side as SpigoliDi needs. The test against the
    // first corner catches an upper-right corner that closes onto the upper-left one.
    for (const PuntoR p : {is, id, sd})
        if ((p - v[n - 1]).ModuloQuadro() > 1e-12 && (p - v[0]).ModuloQuadro() > 1e-12) v[n++] = p;
    return CostruisciDaVertici(v, n);
}

int cStriscia::CostruisciDaVertici(const PuntoR* v, int n) {
    // Writing straight into the block is possible only when the slice is empty, has no vertex
    // attributes and has room for n points. Otherwise the vertices are appended one at a time.
    if (nVertici == 0 && !attributi && capacita >= n) {
        for (int k = 0; k < n; ++k) vertici[k] = v[k];
        nVertici = n;
    } else {
        // Appends after any vertices already there, so the slice should be empty on entry: the
        // corners fixed below are taken from v alone and would not describe a longer polygon.
        for (int k = 0; k < n; ++k) AccodaVertice(v[k]);
    }
    // With fewer than three vertices the fixed corners are all (0, 0), yet they are marked valid.
    // The vertex count answered is what tells a caller that no real slice was made.
    spigoliPeso = SpigoliDi(v, n);
    spigoliValidi = true;
    return NumeroVertici();
}


// Mind the order of the ordinates: upper then lower on the left, but lower then upper on the
// right, following the outline round the slice.
int cStriscia::CostruisciDaLati(double xs, double altoS, double bassoS, double xd, double bassoD, double altoD) {
    return Lati(xs, altoS, bassoS, xd, bassoD, altoD);
}


// Unless the corners are fixed, each of these four queries scans the vertices again and keeps one
// corner of the four. Code that needs several does better to take SpigoliStriscia once.
PuntoR cStriscia::SpigoloInferioreSinistro() const { return SpigoliStriscia().is; }
PuntoR cStriscia::SpigoloSuperioreSinistro() const { return SpigoliStriscia().ss; }
PuntoR cStriscia::SpigoloInferioreDestro() const { return SpigoliStriscia().id; }
PuntoR cStriscia::SpigoloSuperioreDestro() const { return SpigoliStriscia().sd; }

double cStriscia::Larghezza() const { return SpigoloInferioreDestro().x - SpigoloInferioreSinistro().x; }

// Zero at the pointed end of a triangular slice, where the upper and lower corner are the same
// vertex.
double cStriscia::AltezzaSinistra() const { return SpigoloSuperioreSinistro().y - SpigoloInferioreSinistro().y; }

double cStriscia::AltezzaDestra() const { return SpigoloSuperioreDestro().y - SpigoloInferioreDestro().y; }

// Runs left to right, the way the outline passes along the base; comparisons that look at
// direction depend on it.
SegmentoR cStriscia::SegmentoBase() const { return {SpigoloInferioreSinistro(), SpigoloInferioreDestro()}; }

SegmentoR cStriscia::LatoSinistro() const { return {SpigoloSuperioreSinistro(), SpigoloInferioreSinistro()}; }

SegmentoR cStriscia::LatoDestro() const { return {SpigoloSuperioreDestro(), SpigoloInferioreDestro()}; }

PuntoR cStriscia::PuntoMedioSinistro() const { return LatoSinistro().PuntoMedio(); }

PuntoR cStriscia::PuntoMedioDestro() const { return LatoDestro().PuntoMedio(); }

int cStriscia::ContieneAscissa(double x) const {
    // Without this test a slice lacking its corners would have them all at (0, 0) and would claim
    // to contain x = 0.
    if (!HaSpigoli(*this)) return 0;
    const Spigoli s = SpigoliStriscia();
    const double sinistra = Massimo(s.ss.x, s.is.x);
    const double destra = Minimo(s.sd.x, s.id.x);
    // As both borders count, an abscissa on the side shared by two neighbouring slices is
    // contained in both; a search takes whichever it meets first.
    return sinistra <= x && x <= destra ? 1 : 0;
}

void cStriscia::CalcolaBase(bool inclinazione) {
    // Takes the fixed corner directly when there is one, as after construction, and otherwise
    // works it out from the vertices.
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
    // Records that the NaN about to be stored is deliberate. SenoCosenoValidi then accepts the
    // sine and cosine for as long as the inclination remains NaN.
    SenoSenzaInclinazione = diretta && !inclinazione;
    // Three outcomes: NaN when the angle was not asked for, the chord itself when dx is not 0 (no
    // arctangent is taken here), and 0 for a slice of no width.
    if (SenoSenzaInclinazione)
        InclinazioneBase = std::numeric_limits<double>::quiet_NaN();
    else if (dx != 0.0)
        InclinazioneBase.DaCorda(dy, dx);
    else
        InclinazioneBase = 0.0;
    if (diretta) {
        // One division serves both. A chord with dx = 4, dy = 3 has length 5 and reciprocal 0.2,
        // giving sine 0.6 and cosine 0.8; a base that falls to the right has a negative sine.
        const double inversa = 1.0 / LunghezzaBase;
        SenoBase = dy * inversa;
        CosenoBase = dx * inversa;
        // Keeps a copy of the chord these values belong to. A later assignment of another
        // inclination makes the two differ, and SenoCosenoValidi stops vouching for the sine and
        // cosine.
        InclinazioneSeno = InclinazioneBase;
    } else {
        // SenoBase and CosenoBase are not written in this branch and keep their earlier values;
        // the NaN marks them as not belonging to this base.
        InclinazioneSeno = std::numeric_limits<double>::quiet_NaN();
    }
}

void cStriscia::CalcolaBasi(cStriscia* strisce, int n, bool inclinazioni) {
    // The slices must lie in one contiguous array. Each uses only its own corners, so the order
    // does not matter, and n = 0 does nothing.
    for (int i = 0; i < n; ++i) strisce[i].CalcolaBase(inclinazioni);
}

// ---------------------------------------------------------------------------
// Drawing and export

void cStriscia::Disegna(Ze_Dxf* dxf, TCanvas* canvas, double k) const {
    // The device takes precedence: when it is given, the canvas is not touched even if it is
    // passed as well.
    if (dxf) {
        cPoligono::Disegna(*dxf, k, PuntoR(0, 0));
        return;
    }
    if (!canvas || NumeroVertici() == 0) return;
    Lista<TPoint> punti;
    for (int i = 0; i < NumeroVertici(); ++i) punti.Aggiungi(Vertice(i)->ConvertiTPoint(k));
    // The style is saved because the canvas belongs to the caller: the hollow brush keeps the
    // polygon from covering what is drawn beneath, and the old style returns afterwards.
    const TBrushStyle stile = canvas->Brush->Style;
    canvas->Brush->Style = bsClear;
    canvas->Polygon(punti.items, punti.count);
    canvas->Brush->Style = stile;
}

void cStriscia::DisegnaStrati(Ze_Dxf dxf, double k, int riempi) const {
    // Strata come first and the water chord last, so that the fills do not hide it.
    if (!HaSpigoli(*this)) return;
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        // A cheap rejection by bounding box, which spares the polygon clipping for strata that
        // cannot meet the slice.
        if (!StratoNelRiquadro(strato)) continue;
        const cPoligono parte = ParteInStrato(*this, strato.Poligono, nullptr);
        // One or two vertices are a mere contact with the stratum, with no area to draw.
        if (parte.NumeroVertici() > 2) DisegnaParte(dxf, parte, strato, k, riempi);
    }
    if (!PresenzaFalda) return;
    const Spigoli s = SpigoliStriscia();
    // One side with water above its lower corner is enough. With the base at 10 on both sides and
    // water at 12 and 9 the chord is drawn whole, including the stretch that runs below the base.
    // The levels are those stored in the slice, so it must have been weighed before.
    if (s.is.y < FaldaSinistra || s.id.y < FaldaDestra) {
        // Read before the pen is replaced, so that the chord and the black pen chosen after it
        // keep the same width.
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
    // Drawn from right to left, opposite to the base, because the outline goes down the left side,
    // along the base, up the right side and back over the top. UltimoLatoSu accepts only sides in
    // the segment's own direction.
    const SegmentoR sommita(s.sd, s.ss);
    for (int i = 0; Pendio.Strati && i < Pendio.NumeroStrati; ++i) {
        const cStrato& strato = Pendio.Strati[i];
        if (!StratoNelRiquadro(strato)) continue;
        const cPoligono parte = ParteInStrato(*this, strato.Poligono, nullptr);
        const int n = parte.NumeroVertici();
        // Skipped strata write nothing at all, so a record's place in the file does not tell its
        // stratum; the soil index written with each part does.
        if (n <= 2) continue;
        // The count comes first because the number of vertex lines varies; a reader needs it to
        // know where the three closing indices begin.
        std::fprintf(f, "%d\n", n);
        for (int j = 0; j < n; ++j) std::fprintf(f, "%.6f %.6f\n", parte.Vertice(j)->x, parte.Vertice(j)->y);
        std::fprintf(f, "%d\n", strato.IndiceTerreno);
        // The side index counts from 0 and is -1 for a part that does not touch the base. A
        // stratum crossing only the middle of the slice therefore writes -1 both here and for the
        // top.
        std::fprintf(f, "%d\n", UltimoLatoSu(parte, base));
        std::fprintf(f, "%d\n", UltimoLatoSu(parte, sommita));
    }
}
