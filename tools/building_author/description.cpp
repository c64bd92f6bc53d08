#include "description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "game/scene/block_table.h"

namespace bf::author {

namespace {

using vocab::BlockKind;

// splitmix64: the same numbers on every machine and compiler.
struct Rng {
    uint64_t state = 1;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % uint64_t(n)); }
};

// Ways a box-shaped block can lie; each has four turns that fill the same space.
enum class Pose { AlongX, AlongZ, LyingAlongX, Post };

struct Turn {
    float x, y, z;
};

Turn variant(Pose pose, Rng& rng) {
    int a = rng.below(2), b = rng.below(2);
    float flip = a ? 180.f : 0.f;
    switch (pose) {
        case Pose::AlongX: return {b ? 180.f : 0.f, flip, 0};
        case Pose::AlongZ: return {b ? 180.f : 0.f, a ? -90.f : 90.f, 0};
        case Pose::LyingAlongX: return {b ? -90.f : 90.f, flip, 0};
        case Pose::Post: break;
    }
    return {0, flip, b ? -90.f : 90.f};
}

struct HullBox {
    Vec3 centre;
    Vec3 size;
    Quat rotation;
};

const std::map<std::string, BlockKind>& kindWords() {
    static const std::map<std::string, BlockKind> words = {
        {"base", BlockKind::Base},           {"beams", BlockKind::Beams},
        {"glass", BlockKind::Glass},         {"small_wall", BlockKind::WallSmall},
        {"large_wall", BlockKind::WallLarge}, {"window", BlockKind::Window},
    };
    return words;
}

// The exported name's stem: the kind's name test without a closing full stop,
// so that a numbered copy ("wall_block_x_4.001") matches it again.
std::string stemOf(BlockKind kind) {
    std::string s = vocab::names(kind).nameTest;
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::shared_ptr<Mesh> boxesMesh(const std::vector<HullBox>& boxes) {
    auto out = std::make_shared<Mesh>();
    for (const auto& b : boxes) {
        auto box = makeBoxMesh(b.size);
        auto base = uint32_t(out->vertices.size());
        for (size_t i = 0; i < box->vertices.size(); ++i) {
            out->vertices.push_back(b.rotation * box->vertices[i] + b.centre);
            out->normals.push_back(b.rotation * box->normals[i]);
        }
        for (uint32_t i : box->indices) out->indices.push_back(base + i);
    }
    return out;
}

class Author {
public:
    BuildingParts run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string t; words >> t;) w.push_back(t);
            if (!w.empty()) command(w);
        }
        finishHull();
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw DescriptionError("line " + std::to_string(lineNo_) + ": " + why);
    }

    float number(const std::string& s) const {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0' || !std::isfinite(v)) fail("'" + s + "' is not a number");
        return float(v);
    }

    int count(const std::string& s, int lo, int hi) const {
        float v = number(s);
        if (v != std::floor(v) || v < float(lo) || v > float(hi))
            fail("'" + s + "' must be a whole number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
        return int(v);
    }

    // key=value words after the positional ones.
    std::map<std::string, std::string> options(const std::vector<std::string>& w, size_t from,
                                               std::initializer_list<const char*> allowed) const {
        std::map<std::string, std::string> o;
        for (size_t i = from; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            if (eq == std::string::npos) fail("expected key=value, got '" + w[i] + "'");
            std::string key = w[i].substr(0, eq);
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
                fail("unknown option '" + key + "'");
            o[key] = w[i].substr(eq + 1);
        }
        return o;
    }

    Bake bakeWord(const std::string& s) const {
        if (s == "node") return Bake::Node;
        if (s == "baked") return Bake::Baked;
        if (s == "split") return Bake::Split;
        fail("bake must be node, baked or split, not '" + s + "'");
    }

    void command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        if (c == "seed") {
            if (w.size() != 2) fail("seed takes one number");
            rng_.state = uint64_t(count(w[1], 0, 1 << 30));
        } else if (c == "bake") {
            if (w.size() != 2) fail("bake takes one word");
            if (w[1] == "mixed")
                bake_.reset();
            else
                bake_ = bakeWord(w[1]);
        } else if (c == "collider") {
            if (w.size() != 1) fail("collider takes nothing");
            colliderSlots_.push_back(out_.parts.size());
            out_.parts.push_back(hullPart("house_collider"));
        } else if (c == "trigger") {
            if (w.size() != 2) fail("trigger takes a margin");
            float margin = number(w[1]);
            if (margin < 0) fail("the margin cannot be negative");
            triggerSlots_.push_back({out_.parts.size(), margin});
            out_.parts.push_back(hullPart("house_trigger"));
        } else if (c == "tmp") {
            if (w.size() != 8) fail("tmp takes a name, a centre and a size");
            Vec3 size{number(w[5]), number(w[6]), number(w[7])};
            if (size.x <= 0 || size.y <= 0 || size.z <= 0) fail("a size must be positive");
            Part p;
            p.name = "tmp_" + w[1];
            p.position = {number(w[2]), number(w[3]), number(w[4])};
            p.mesh = makeBoxMesh(size);
            p.material = "tmp";
            out_.parts.push_back(std::move(p));
        } else if (c == "house") {
            house(options(w, 1, {"x", "y", "z", "turn", "modules", "storeys", "facade", "ground",
                                 "pergola"}));
        } else if (c == "block") {
            block(w);
        } else {
            fail("unknown command '" + c + "'");
        }
    }

    static Part hullPart(const char* name) {
        Part p;
        p.name = name;
        p.material = "hull";
        return p;
    }

    void block(const std::vector<std::string>& w) {
        if (w.size() < 8) fail("block takes a kind, a centre and three angles");
        auto k = kindWords().find(w[1]);
        if (k == kindWords().end()) fail("unknown block kind '" + w[1] + "'");
        auto o = options(w, 8, {"bake", "name"});
        Vec3 pos{number(w[2]), number(w[3]), number(w[4])};
        Turn t{number(w[5]), number(w[6]), number(w[7])};
        std::optional<Bake> bake;
        if (o.count("bake")) bake = bakeWord(o["bake"]);
        placeholder(k->second, pos, t, bake, o.count("name") ? o["name"] : std::string());
        hull_.push_back({pos, blockDef(k->second).size, Quat::euler(t.x, t.y, t.z)});
    }

    void placeholder(BlockKind kind, Vec3 pos, Turn t, std::optional<Bake> bake = {},
                     std::string name = {}) {
        Part p;
        if (name.empty()) {
            char num[16];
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
            int r = rng_.below(4);
            p.bake = r < 2 ? Bake::Node : (r == 2 ? Bake::Baked : Bake::Split);
        }
        out_.parts.push_back(std::move(p));
    }

    void house(std::map<std::string, std::string> o) {
        auto get = [&](const char* k, const char* def) {
            return o.count(k) ? o[k] : std::string(def);
        };
        const Vec3 origin{number(get("x", "0")), number(get("y", "0")), number(get("z", "0"))};
        const float turn = number(get("turn", "0"));
        std::string modules = get("modules", "1x1");
        auto xpos = modules.find('x');
        if (xpos == std::string::npos) fail("modules must look like 3x2");
        const int nx = count(modules.substr(0, xpos), 1, 64);
        const int nz = count(modules.substr(xpos + 1), 1, 64);
        const int storeys = count(get("storeys", "1"), 0, 200);
        const std::string facade = get("facade", "W");
        const std::string ground = get("ground", facade.c_str());
        for (const std::string* f : {&facade, &ground}) {
            if (f->empty()) fail("a facade needs at least one letter");
            if (f->find_first_not_of("WSNG.") != std::string::npos)
                fail("facade letters are W, S, N, G and .");
        }
        std::string pergola = get("pergola", "no");
        if (pergola != "yes" && pergola != "no") fail("pergola is yes or no");

        const float W = 4.0f * float(nx), D = 4.0f * float(nz) + 0.8f;
        const Quat q = Quat::euler(0, turn, 0);
        auto put = [&](BlockKind k, Vec3 local, Pose pose) {
            Turn t = variant(pose, rng_);
            t.y += turn;
            placeholder(k, q * local + origin, t);
        };
        auto slabLayer = [&](float y) {
            for (int i = 0; i < nx; ++i) {
                float x = -W / 2 + 4.0f * float(i) + 2;
                for (int j = 0; j < 2 * nz; ++j)
                    put(BlockKind::Base, {x, y + 0.15f, -D / 2 + 0.4f + 2.0f * float(j) + 1}, Pose::AlongX);
                put(BlockKind::Beams, {x, y + 0.15f, -D / 2 + 0.2f}, Pose::LyingAlongX);
                put(BlockKind::Beams, {x, y + 0.15f, D / 2 - 0.2f}, Pose::LyingAlongX);
            }
        };
        auto module = [&](char letter, float cx, float y, float cz, Pose pose) {
            switch (letter) {
                case 'W': put(BlockKind::WallLarge, {cx, y + 1.0f, cz}, pose); break;
                case 'S':
                    put(BlockKind::WallSmall, {cx, y + 0.5f, cz}, pose);
                    put(BlockKind::WallSmall, {cx, y + 1.5f, cz}, pose);
                    break;
                case 'N':
                    put(BlockKind::WallSmall, {cx, y + 0.5f, cz}, pose);
                    put(BlockKind::Glass, {cx, y + 1.25f, cz}, pose);
                    put(BlockKind::Window, {cx, y + 1.75f, cz}, pose);
                    break;
                case 'G':
                    for (int k = 0; k < 4; ++k)
                        put(BlockKind::Glass, {cx, y + 0.25f + 0.5f * float(k), cz}, pose);
                    break;
                default: break;
            }
        };
        auto walls = [&](float y, const std::string& letters) {
            size_t k = 0;
            auto next = [&] { return letters[k++ % letters.size()]; };
            auto xAt = [&](int i) { return -W / 2 + 4.0f * float(i) + 2; };
            auto zAt = [&](int j) { return -D / 2 + 0.4f + 4.0f * float(j) + 2; };
            for (int i = 0; i < nx; ++i) module(next(), xAt(i), y, -D / 2 + 0.2f, Pose::AlongX);
            for (int j = 0; j < nz; ++j) module(next(), W / 2 - 0.2f, y, zAt(j), Pose::AlongZ);
            for (int i = nx - 1; i >= 0; --i) module(next(), xAt(i), y, D / 2 - 0.2f, Pose::AlongX);
            for (int j = nz - 1; j >= 0; --j) module(next(), -W / 2 + 0.2f, y, zAt(j), Pose::AlongZ);
        };

        float y = 0;
        slabLayer(y);
        y += 0.3f;
        for (int s = 0; s < storeys; ++s) {
            walls(y, s == 0 ? ground : facade);
            y += 2.0f;
            slabLayer(y);
            y += 0.3f;
        }
        if (pergola == "yes") {
            for (int i = 0; i <= nx; ++i) {
                float x = std::clamp(-W / 2 + 4.0f * float(i), -W / 2 + 0.2f, W / 2 - 0.2f);
                for (float z : {-D / 2 + 0.15f, D / 2 - 0.15f})
                    put(BlockKind::Beams, {x, y + 2.0f, z}, Pose::Post);
            }
            for (int i = 0; i < nx; ++i)
                for (float z : {-D / 2 + 0.15f, D / 2 - 0.15f})
                    put(BlockKind::Beams, {-W / 2 + 4.0f * float(i) + 2, y + 4.2f, z}, Pose::AlongX);
            y += 4.4f;
        }
        hull_.push_back({q * Vec3{0, y / 2, 0} + origin, {W, y, D}, q});
    }

    void finishHull() {
        if (colliderSlots_.empty() && triggerSlots_.empty()) return;
        if (hull_.empty()) fail("a collider or trigger needs a house or a block to wrap");
        auto hull = boxesMesh(hull_);
        for (size_t s : colliderSlots_) out_.parts[s].mesh = hull;
        for (auto [slot, margin] : triggerSlots_) {
            Vec3 lo = hull->boundsMin() - Vec3::one() * margin;
            Vec3 hi = hull->boundsMax() + Vec3::one() * margin;
            auto trigger = makeBoxMesh(hi - lo);
            for (auto& v : trigger->vertices) v += (lo + hi) * 0.5f;
            out_.parts[slot].mesh = trigger;
        }
    }

    BuildingParts out_;
    Rng rng_;
    std::optional<Bake> bake_;  // none: mixed
    std::array<int, vocab::kBlockKindCount> numbers_{};
    std::vector<HullBox> hull_;
    std::vector<size_t> colliderSlots_;
    std::vector<std::pair<size_t, float>> triggerSlots_;  // part and margin
    int lineNo_ = 0;
};

}  // namespace

BuildingParts layOut(const std::string& text) { return Author().run(text); }

}  // namespace bf::author
