/*
 * Turns the text of a building description into a BuildingParts list, in one pass over the lines
 * and one closing step. Author::run splits a line into words, and command() hands them to the code
 * for the first word. Blocks, whether written singly or laid out by a shape through a Layout
 * callback, end in placeholder(), which names them, picks their bake and checks their turn. The
 * seed, bake mode and generator carry over from line to line, so the order of commands matters.
 * Hull boxes pile up on the way, and finishHull() builds the collider and trigger meshes from them
 * after the last line.
 */
#include "description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "game/buildings/block_orientation.h"
#include "game/scene/block_table.h"
#include "shapes.h"

namespace bf::author {

namespace {

using vocab::BlockKind;
using Generator = BuildingRecipe::Generator;

// The exported name's stem: the kind's name test without a closing full stop,
// so that a numbered copy ("wall_block_x_4.001") matches it again.
std::string stemOf(BlockKind kind) {
    std::string s = vocab::names(kind).nameTest;
    // placeholder() adds its own full stop with the number, so keeping this one would give two in
    // a row.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Joins the boxes into one mesh by appending them; overlapping boxes are not merged, so their
// inner faces stay.
std::shared_ptr<Mesh> boxesMesh(const std::vector<HullBox>& boxes) {
    auto out = std::make_shared<Mesh>();
    for (const auto& b : boxes) {
        auto box = makeBoxMesh(b.size);
        // Each box's indices count from 0, so they are shifted by the vertices already present: if
        // 24 came before, index 3 becomes 27. It must be read before this box's vertices are
        // added.
        auto base = uint32_t(out->vertices.size());
        for (size_t i = 0; i < box->vertices.size(); ++i) {
            out->vertices.push_back(b.rotation * box->vertices[i] + b.centre);
            // A normal is a direction, so it is rotated but not moved by the centre.
            out->normals.push_back(b.rotation * box->normals[i]);
        }
        for (uint32_t i : box->indices) out->indices.push_back(base + i);
    }
    return out;
}

// The tilts each generator tells apart (Euler x and z; any heading).
std::vector<ProbeRotation> tiltsOf(Generator g) {
    switch (g) {
        case Generator::Universal:
            return {kSixProbes.begin(), kSixProbes.end()};
        case Generator::BrickWall:
            return {kThreeProbes.begin(), kThreeProbes.end()};
        case Generator::Building:
            break;
    }
    // The building generator gets just two tilts, upright and 90 degrees about X; checkTurn()
    // refuses others for it.
    return {{0, 0}, {90, 0}};
}

// Brings an angle into the range from -180 up to but not including 180, so that equal turns
// compare equal in checkTurn(). 270 becomes -90, -190 becomes 170, and both 180 and -180 become
// -180.
float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a >= 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

// Holds the state of one description while it is read. run() moves the result out at the end, so
// an object serves for one text only.
class Author {
public:
    BuildingParts run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // Counted before comments and blank lines are dropped, so that error messages give the
            // line as an editor shows it.
            ++lineNo_;
            // The rest of the line goes wherever the '#' stands, even inside a word, so no name or
            // option can hold one.
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string t; words >> t;) w.push_back(t);
            if (!w.empty()) command(w);
        }
        // The hull is complete only now, which lets a collider or trigger line stand before the
        // shapes it wraps. A fault found here is reported with the number of the last line.
        finishHull();
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw DescriptionError("line " + std::to_string(lineNo_) + ": " + why);
    }

    // The whole word must be read as a number: "3x" stops at the 'x' and fails, as do an empty
    // word, infinity and NaN.
    float number(const std::string& s) const {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0' || !std::isfinite(v)) fail("'" + s + "' is not a number");
        return float(v);
    }

    // Both limits are allowed values. The word is read as a number first, so "2.0" passes as 2
    // while "2.5" fails.
    int count(const std::string& s, int lo, int hi) const {
        float v = number(s);
        if (v != std::floor(v) || v < float(lo) || v > float(hi))
            fail("'" + s + "' must be a whole number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
        return int(v);
    }

    // "a,b,c" with exactly `n` numbers.
    std::vector<float> numbers(const std::string& s, size_t n) const {
        std::vector<float> out;
        std::string item;
        std::istringstream in(s);
        while (std::getline(in, item, ',')) out.push_back(number(item));
        // An empty item, as in "1,,2", has already failed in number(); this catches too few or too
        // many.
        if (out.size() != n)
            fail("'" + s + "' must be " + std::to_string(n) + " numbers joined by commas");
        return out;
    }

    Vec3 vec3(const std::string& s) const {
        auto v = numbers(s, 3);
        return {v[0], v[1], v[2]};
    }

    BlockKind kindWord(const std::string& s) const {
        auto k = blockKindFromWord(s);
        if (!k) fail("unknown block kind '" + s + "'");
        return *k;
    }

    // key=value words after the positional ones.
    std::map<std::string, std::string> options(const std::vector<std::string>& w, size_t from,
                                               std::initializer_list<const char*> allowed) const {
        // When a key is given twice on a line, the later value replaces the earlier one.
        std::map<std::string, std::string> o;
        for (size_t i = from; i < w.size(); ++i) {
            // Only the first '=' splits the word, so a value may itself contain one.
            auto eq = w[i].find('=');
            if (eq == std::string::npos) fail("expected key=value, got '" + w[i] + "'");
            std::string key = w[i].substr(0, eq);
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* a) { return key == a; }))
                fail("unknown option '" + key + "'");
            o[key] = w[i].substr(eq + 1);
        }
        return o;
    }

    // The default stands in only for a key that is absent. A key with nothing after its '=' yields
    // an empty value, which number() then refuses.
    static std::string get(const std::map<std::string, std::string>& o, const char* key,
                           const char* def) {
        auto it = o.find(key);
        return it != o.end() ? it->second : std::string(def);
    }

    // "mixed" is not accepted here, since it is no Bake value; only the bake command knows it, so
    // a line's own bake= cannot ask for it.
    Bake bakeWord(const std::string& s) const {
        if (s == "node") return Bake::Node;
        if (s == "baked") return Bake::Baked;
        if (s == "split") return Bake::Split;
        fail("bake must be node, baked or split, not '" + s + "'");
    }

    // An empty result means that the line said nothing, and placeholder() then falls back on the
    // bake command's setting.
    std::optional<Bake> bakeOption(const std::map<std::string, std::string>& o) const {
        auto it = o.find("bake");
        if (it == o.end()) return std::nullopt;
        return bakeWord(it->second);
    }

    bool yesNo(const std::map<std::string, std::string>& o, const char* key) const {
        std::string v = get(o, key, "no");
        if (v != "yes" && v != "no") fail(std::string(key) + " is yes or no");
        return v == "yes";
    }

    // Runs one line's command; w holds at least one word, as run() skips empty lines. A fault
    // throws, so no partial building is ever returned.
    void command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        if (c == "seed") {
            if (w.size() != 2) fail("seed takes one number");
            // Restarts the random sequence here, so only choices made on later lines follow this
            // seed.
            rng_.state = uint64_t(count(w[1], 0, 1 << 30));
        } else if (c == "bake") {
            if (w.size() != 2) fail("bake takes one word");
            if (w[1] == "mixed")
                bake_.reset();
            else
                bake_ = bakeWord(w[1]);
        } else if (c == "generator") {
            generator(w);
        } else if (c == "collider") {
            if (w.size() != 1) fail("collider takes nothing");
            noHullForTheBuildingGenerator();
            // The slot is the index the next part will get, so it is taken before the push. An
            // index stays good when the vector grows and moves its parts, which a pointer would
            // not.
            colliderSlots_.push_back(out_.parts.size());
            out_.parts.push_back(hullPart("house_collider"));
        } else if (c == "trigger") {
            if (w.size() != 2) fail("trigger takes a margin");
            noHullForTheBuildingGenerator();
            float margin = number(w[1]);
            if (margin < 0) fail("the margin cannot be negative");
            // The margin is kept with the slot because the box can be sized only once all shapes
            // are known.
            triggerSlots_.push_back({out_.parts.size(), margin});
            out_.parts.push_back(hullPart("house_trigger"));
        } else if (c == "tmp") {
            if (w.size() != 8) fail("tmp takes a name, a centre and a size");
            noHullForTheBuildingGenerator();
            Vec3 size{number(w[5]), number(w[6]), number(w[7])};
            if (size.x <= 0 || size.y <= 0 || size.z <= 0) fail("a size must be positive");
            Part p;
            p.name = "tmp_" + w[1];
            // The brick wall generator takes any such name for a placeholder.
            if (vocab::nameHas(p.name, vocab::kNameBrick) ||
                vocab::nameHas(p.name, vocab::kNameBlock))
                fail("a tmp part's name must not hold 'brick' or 'block'");
            p.position = {number(w[2]), number(w[3]), number(w[4])};
            p.mesh = makeBoxMesh(size);
            p.material = "tmp";
            out_.parts.push_back(std::move(p));
        } else if (c == "house") {
            house(options(
                w, 1,
                {"x", "y", "z", "turn", "modules", "storeys", "facade", "ground", "podium", "pergola",
                 "inner"}));
        } else if (c == "block") {
            block(w);
        } else if (c == "row") {
            row(w);
        } else if (c == "ring") {
            ring(w);
        } else if (c == "roof") {
            roof(w);
        } else {
            fail("unknown command '" + c + "'");
        }
    }

    void generator(const std::vector<std::string>& w) {
        // Earlier blocks would have been checked against the former generator's kind and tilts, so
        // a change after them is refused.
        if (placed_) fail("the generator comes before the first block");
        auto g = w.size() > 1 ? generatorFromWord(w[1]) : std::nullopt;
        if (!g) fail("generator is universal, brick_wall KIND or building KIND");
        out_.recipe.generator = *g;
        if (*g == Generator::Universal) {
            if (w.size() != 2) fail("the universal generator takes no block");
            return;
        }
        if (w.size() != 3)
            fail(std::string("the ") + w[1] + " generator takes the one block it places");
        out_.recipe.block = kindWord(w[2]);
        // No block is placed yet, so a part already present must come from collider, trigger or
        // tmp. Such lines after this one are caught by noHullForTheBuildingGenerator(), so the ban
        // holds in either order.
        if (*g == Generator::Building && !out_.parts.empty())
            fail("the building generator has no hull: leave out collider, trigger and tmp");
    }

    void noHullForTheBuildingGenerator() const {
        if (out_.recipe.generator == Generator::Building)
            fail("the building generator has no hull: leave out collider, trigger and tmp");
    }

    // The part has no mesh yet; finishHull() fills it in through the recorded slot.
    static Part hullPart(const char* name) {
        Part p;
        p.name = name;
        p.material = "hull";
        return p;
    }

    // Places whatever a shape lays out as placeholders, the way `bake` says.
    Layout layout(std::optional<Bake> bake) {
        Layout l;
        // The callback keeps a pointer to this Author, so the Layout must not outlive it; the
        // callers use it within one command.
        l.place = [this, bake](const Placement& p) {
            placeholder(p.kind, p.position, p.turn, bake);
        };
        return l;
    }

    // Takes over the boxes a shape left in its Layout, so it must follow the lay call. The
    // placeholders need no such step, as the callback has already stored them.
    void addHull(const Layout& l) { hull_.insert(hull_.end(), l.hull.begin(), l.hull.end()); }

    void block(const std::vector<std::string>& w) {
        if (w.size() < 8) fail("block takes a kind, a centre and three angles");
        BlockKind kind = kindWord(w[1]);
        auto o = options(w, 8, {"bake", "name"});
        Vec3 pos{number(w[2]), number(w[3]), number(w[4])};
        Turn t{number(w[5]), number(w[6]), number(w[7])};
        placeholder(kind, pos, t, bakeOption(o), get(o, "name", ""));
        // A single block is its own hull box, turned like the block, so the collider follows a
        // sloped block closely.
        hull_.push_back({pos, blockDef(kind).size, Quat::euler(t.x, t.y, t.z)});
    }

    // A placeholder's turn the generator can read back, or a sloped one it
    // keeps as modelled: that needs the turn in the node. A sloped turn that
    // happens to give one of the probe heights would be read as that tilt.
    Bake checkTurn(BlockKind kind, Turn t, Bake bake) const {
        const auto tilts = tiltsOf(out_.recipe.generator);
        // The heading is left out of the comparison. A turn of (270, 45, 0) wraps to -90 about X
        // and matches a probe of -90 or 270 there.
        const float tx = wrapDegrees(t.x), tz = wrapDegrees(t.z);
        for (const auto& p : tilts)
            if (wrapDegrees(p.x) == tx && wrapDegrees(p.z) == tz) return bake;
        if (out_.recipe.generator == Generator::Building)
            fail("the building generator sets blocks only upright or turned 90 degrees about X");
        const Vec3 v0 = blockMesh(kind)->vertices[0];
        // The test looks at the height of vertex 0 alone. The probes are tried with heading 0,
        // which relies on a heading leaving heights unchanged.
        const float height = (Quat::euler(t.x, t.y, t.z) * v0).y;
        for (const auto& p : tilts)
            if (sameHeight(height, (Quat::euler(p.x, 0, p.z) * v0).y))
                fail("this sloped block would be read as tilted by (" + std::to_string(int(p.x)) +
                     ", " + std::to_string(int(p.z)) + "); change its angle a little");
        // The turn stays in the node whatever bake was asked for; placeholder() compares the two
        // and decides whether that is a fault.
        return Bake::Node;
    }

    void placeholder(BlockKind kind, Vec3 pos, Turn t, std::optional<Bake> bake = {},
                     std::string name = {}) {
        if (out_.recipe.generator != Generator::Universal && kind != out_.recipe.block)
            fail(std::string("this generator places only '") + blockWord(out_.recipe.block) +
                 "' blocks");
        // From here on the generator command is refused.
        placed_ = true;
        Part p;
        if (name.empty()) {
            char num[16];
            // Numbers run separately for each kind and start at .001. Three digits are a minimum,
            // so the thousandth is .1000. A block with a given name uses up no number.
            std::snprintf(num, sizeof num, ".%03d", ++numbers_[size_t(kind)]);
            name = stemOf(kind) + num;
        }
        p.name = std::move(name);
        p.position = pos;
        p.kind = kind;
        p.tiltX = t.x;
        p.yaw = t.y;
        p.tiltZ = t.z;
        if (bake)
            p.bake = *bake;
        else if (bake_)
            p.bake = *bake_;
        else {
            // Half of the draws (0 and 1) give Node, a quarter Baked (2) and a quarter Split (3).
            // The draw happens only in mixed mode and shares its sequence with layHouse(), so
            // fixing the bake also shifts later random choices.
            int r = rng_.below(4);
            p.bake = r < 2 ? Bake::Node : (r == 2 ? Bake::Baked : Bake::Split);
        }
        // Remembered because checkTurn() may replace it with Node. That is an error only when the
        // caller asked for a bake explicitly; under the bake command or the mix, a sloped block
        // quietly becomes Node.
        const Bake wanted = p.bake;
        p.bake = checkTurn(kind, t, p.bake);
        if (bake && p.bake != wanted)
            fail("a sloped block keeps its turn only in the node (bake=node)");
        if (out_.recipe.generator == Generator::Building) p.tag = vocab::kTagBrick;
        out_.parts.push_back(std::move(p));
    }

    void house(const std::map<std::string, std::string>& o) {
        HouseShape h;
        h.origin = {number(get(o, "x", "0")), number(get(o, "y", "0")), number(get(o, "z", "0"))};
        h.turn = number(get(o, "turn", "0"));
        std::string modules = get(o, "modules", "1x1");
        // Split at the first 'x': "3x2" gives nx 3 and nz 2, while "3x2x1" leaves "2x1", which
        // count() refuses.
        auto xpos = modules.find('x');
        if (xpos == std::string::npos) fail("modules must look like 3x2");
        h.nx = count(modules.substr(0, xpos), 1, 64);
        h.nz = count(modules.substr(xpos + 1), 1, 64);
        h.storeys = count(get(o, "storeys", "1"), 0, 200);
        h.facade = get(o, "facade", "W");
        // Without ground= the podium storeys get the same facade as the others.
        h.ground = get(o, "ground", h.facade.c_str());
        h.podium = count(get(o, "podium", "1"), 0, 200);
        for (const std::string* f : {&h.facade, &h.ground}) {
            if (f->empty()) fail("a facade needs at least one letter");
            if (f->find_first_not_of("WSNG.") != std::string::npos)
                fail("facade letters are W, S, N, G and .");
        }
        h.pergola = yesNo(o, "pergola");
        h.inner = yesNo(o, "inner");
        // A house has no bake= of its own, so its blocks follow the bake command or the mix.
        Layout l = layout(std::nullopt);
        layHouse(h, rng_, l);
        addHull(l);
    }

    // The kind, the first centre and the turn: "row KIND X Y Z EX EY EZ ...".
    void blockWords(const std::vector<std::string>& w, const char* what, BlockKind& kind, Vec3& at,
                    Turn& t) const {
        if (w.size() < 8) fail(std::string(what) + " takes a kind, a centre and three angles");
        kind = kindWord(w[1]);
        at = {number(w[2]), number(w[3]), number(w[4])};
        t = {number(w[5]), number(w[6]), number(w[7])};
    }

    void row(const std::vector<std::string>& w) {
        RowShape r;
        blockWords(w, "row", r.kind, r.first, r.turn);
        auto o = options(w, 8, {"n", "step", "step2", "step3", "turn", "bake"});
        std::string n = get(o, "n", "1");
        std::istringstream counts(n);
        std::string item;
        int dims = 0;
        // "4x3" fills the first two counts and leaves the third at the RowShape's default; a
        // fourth is refused before it could be written past the array.
        while (std::getline(counts, item, 'x')) {
            if (dims == 3) fail("n= has at most three counts, as in 4x3x2");
            r.counts[dims++] = count(item, 1, 1000);
        }
        // By default each direction steps one block length, height and depth.
        const Quat q = Quat::euler(r.turn.x, r.turn.y, r.turn.z);
        const Vec3 size = blockDef(r.kind).size;
        // The defaults follow the turned block's own axes, so copies line up with its faces
        // however it is tilted.
        const Vec3 defaults[3] = {q * Vec3{size.x, 0, 0}, q * Vec3{0, size.y, 0},
                                  q * Vec3{0, 0, size.z}};
        const char* keys[3] = {"step", "step2", "step3"};
        // A step given in the text is passed on as written, without the block's turn applied.
        for (int i = 0; i < 3; ++i) r.steps[i] = o.count(keys[i]) ? vec3(o[keys[i]]) : defaults[i];
        r.frameTurn = number(get(o, "turn", "0"));
        Layout l = layout(bakeOption(o));
        layRow(r, l);
        addHull(l);
    }

    void ring(const std::vector<std::string>& w) {
        if (w.size() < 5) fail("ring takes a kind and a centre");
        RingShape r;
        r.kind = kindWord(w[1]);
        r.centre = {number(w[2]), number(w[3]), number(w[4])};
        auto o = options(
            w, 5, {"n", "radius", "from", "to", "layers", "rise", "stagger", "tilt", "bake"});
        r.count = count(get(o, "n", "8"), 3, 360);
        r.radius = number(get(o, "radius", "0"));
        r.from = number(get(o, "from", "0"));
        // With from=90 and no to=, the ring ends at 450, a full turn on.
        r.to = number(get(o, "to", std::to_string(r.from + 360).c_str()));
        // An arc across the zero heading has to be written with a growing end: 350 to 370, not 350
        // to 10.
        if (r.to <= r.from || r.to - r.from > 360)
            fail("to must lie after from, at most a full turn on");
        r.layers = count(get(o, "layers", "1"), 1, 1000);
        r.rise = number(get(o, "rise", "0"));
        r.stagger = yesNo(o, "stagger");
        if (o.count("tilt")) {
            auto t = numbers(o["tilt"], 2);
            // The two numbers are the Euler x and z; the heading between them is left at 0.
            r.tilt = {t[0], 0, t[1]};
        }
        if (r.radius < 0 || r.rise < 0) fail("radius and rise cannot be negative");
        Layout l = layout(bakeOption(o));
        layRing(r, l);
        addHull(l);
    }

    void roof(const std::vector<std::string>& w) {
        if (w.size() < 5) fail("roof takes a kind and the centre of its foot");
        RoofShape r;
        r.kind = kindWord(w[1]);
        r.eave = {number(w[2]), number(w[3]), number(w[4])};
        auto o = options(w, 5, {"length", "rows", "pitch", "span", "turn"});
        r.length = count(get(o, "length", "1"), 1, 100);
        r.rows = count(get(o, "rows", "1"), 1, 100);
        if (o.count("span")) {
            // The pitch that puts the two feet that far apart.
            if (o.count("pitch")) fail("a roof takes a pitch or a span, not both");
            // The slope is the width of all courses down one side. Half the span over the slope is
            // the cosine of the pitch: with a slope of 5 and a span of 8, acos(0.8) gives about
            // 36.9 degrees.
            const float span = number(o["span"]), slope = float(r.rows) * roofCourseWidth(r.kind);
            // Both ends are excluded: a span of 0 would mean a pitch of 90 degrees, and twice the
            // slope a flat roof; beyond that acos has no answer.
            if (span <= 0 || span >= 2 * slope)
                fail(
                    "a span must be positive and less than twice the courses' width down one side");
            r.pitch = std::acos(span / (2 * slope)) * 180.0f / 3.14159265f;
        } else {
            r.pitch = number(get(o, "pitch", "30"));
        }
        if (r.pitch <= 0 || r.pitch >= 90) fail("a roof's pitch lies between 0 and 90 degrees");
        r.turn = number(get(o, "turn", "0"));
        // Asking for Node outright means checkTurn() can never clash with the request on sloped
        // courses, and no random draw is spent on a roof.
        Layout l = layout(Bake::Node);
        layRoof(r, l);
        addHull(l);
    }

    void finishHull() {
        if (colliderSlots_.empty() && triggerSlots_.empty()) return;
        if (hull_.empty()) fail("a collider or trigger needs a house or a block to wrap");
        auto hull = boxesMesh(hull_);
        // All collider parts share this one mesh, so a change to it through one would show in the
        // others.
        for (size_t s : colliderSlots_) out_.parts[s].mesh = hull;
        for (auto [slot, margin] : triggerSlots_) {
            // The trigger is a single box along the axes with the margin on every side: a hull
            // from 0 to 4 with margin 1 gives -1 to 5, so size 6 and centre 2.
            Vec3 lo = hull->boundsMin() - Vec3::one() * margin;
            Vec3 hi = hull->boundsMax() + Vec3::one() * margin;
            auto trigger = makeBoxMesh(hi - lo);
            // The shift to the centre goes into the vertices, and the part's own position is left
            // alone, as with the collider, whose mesh is also in building coordinates.
            for (auto& v : trigger->vertices) v += (lo + hi) * 0.5f;
            out_.parts[slot].mesh = trigger;
        }
    }

    BuildingParts out_;
    // Shared by the mixed bake and layHouse(), so the order of lines decides which draw each one
    // gets.
    Rng rng_;
    std::optional<Bake> bake_;  // none: mixed
    bool placed_ = false;
    // The last number used for each kind, starting at zero.
    std::array<int, vocab::kBlockKindCount> numbers_{};
    // Boxes of every shape so far, in building coordinates; read once, by finishHull().
    std::vector<HullBox> hull_;
    std::vector<size_t> colliderSlots_;
    std::vector<std::pair<size_t, float>> triggerSlots_;  // part and margin
    int lineNo_ = 0;
};

}  // namespace

// A fresh Author for each call, so no seed, numbering or hull carries over between descriptions.
BuildingParts layOut(const std::string& text) { return Author().run(text); }

}  // namespace bf::author
