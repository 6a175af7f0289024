/*
 * Builds the heroines' meshes from a small table of looks and moves their vertices into a pose.
 * The builder places the rest joints first, then adds body, face, hair and phone around them,
 * tying each vertex to a single bone and storing it relative to that bone's joint. Posing works
 * from those rest positions: bones are placed, moved by the caller's placement and applied to the
 * vertices, after which the eyes and mouth are computed again with a vertical scale. The phone
 * links both halves, because its place on the right hand is worked out from the first pose of the
 * texting clip.
 */
#include "backends/sdl/stage/Heroines.h"

#include <cmath>

#include "backends/sdl/stage/Clips.h"
#include "backends/sdl/stage/MeshBuilder.h"
#include "backends/sdl/stage/StageMath.h"

namespace stage {

using engine::Color;
using engine::Vec3;
using Ring = MeshBuilder::Ring;
using Cap = MeshBuilder::Cap;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180.0f;

// Selects the hair geometry in hair(). Puffs is also the style that gets modelled ears, since its
// hairline leaves them bare.
enum class HairStyle { LongWithBangs, Puffs, Twintails };
// Reaches further than the legs: SkirtAndSocks also gives the pelvis the top's colour and adds the
// collar and bow in torso(), while WideTrousers widens the leg rings by 1.18 from mid-thigh down.
enum class Legwear { Jeans, WideTrousers, SkirtAndSocks };

struct Look {
    float height, shoulders, hips, head;  // over the base build
    HairStyle hairStyle;
    Legwear legwear;
    bool longSleeves, cropTop;
    // Trim colours the cuffs, socks and collar, depending on the outfit; accent colours the hair
    // clip, earrings and bows.
    Color skin, hair, eyes, top, trim, bottom, shoes, phoneCase, accent;
};

// clang-format off
// Told apart at a glance: long chestnut hair and a coral jumper; tall, dark puffs, yellow crop
// top; petite, blonde twin tails, a teal dress with a white collar.
constexpr Look kLooks[kHeroineLooks] = {
    {.height = 1.0f, .shoulders = 1.0f, .hips = 1.0f, .head = 1.0f,
     .hairStyle = HairStyle::LongWithBangs, .legwear = Legwear::Jeans, .longSleeves = true, .cropTop = false,
     .skin = {255, 216, 188, 255}, .hair = {122, 64, 40, 255}, .eyes = {98, 60, 40, 255},
     .top = {242, 112, 128, 255}, .trim = {255, 236, 214, 255}, .bottom = {74, 104, 168, 255},
     .shoes = {246, 246, 250, 255}, .phoneCase = {104, 214, 190, 255}, .accent = {255, 208, 84, 255}},
    {.height = 1.06f, .shoulders = 1.08f, .hips = 1.04f, .head = 0.97f,
     .hairStyle = HairStyle::Puffs, .legwear = Legwear::WideTrousers, .longSleeves = false, .cropTop = true,
     .skin = {156, 100, 68, 255}, .hair = {40, 30, 34, 255}, .eyes = {52, 32, 26, 255},
     .top = {255, 196, 58, 255}, .trim = {255, 250, 240, 255}, .bottom = {92, 132, 100, 255},
     .shoes = {252, 112, 96, 255}, .phoneCase = {156, 104, 224, 255}, .accent = {246, 196, 74, 255}},
    {.height = 0.92f, .shoulders = 0.94f, .hips = 0.96f, .head = 1.08f,
     .hairStyle = HairStyle::Twintails, .legwear = Legwear::SkirtAndSocks, .longSleeves = false, .cropTop = false,
     .skin = {255, 230, 214, 255}, .hair = {250, 214, 114, 255}, .eyes = {72, 128, 210, 255},
     .top = {66, 176, 186, 255}, .trim = {255, 255, 255, 255}, .bottom = {56, 150, 164, 255},
     .shoes = {196, 58, 82, 255}, .phoneCase = {255, 150, 186, 255}, .accent = {255, 116, 160, 255}},
};
// clang-format on

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kInk{42, 28, 36, 255};
constexpr Color kLips{214, 92, 104, 255};
constexpr Color kMouthInside{150, 44, 60, 255};
constexpr Color kBlush{255, 150, 156, 255};
constexpr Color kScreen{190, 230, 255, 255};

// Scales the colour channels and keeps alpha. Factors above 1 are allowed, as for the puffs, so
// the product is capped at 255 before the cast, which could not hold more; k must not be negative.
// Fractions are cut off: 34 at 1.1 becomes 37.
Color shade(Color c, float k) {
    const auto ch = [k](unsigned char v) { return static_cast<unsigned char>(std::fmin(255.0f, v * k)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// How far down the head the hair reaches (polar angle from the crown) towards the face, at the
// sides and at the back.
float hairline(float azimuth, float front, float side, float back) {
    // The sine is 1 straight ahead, 0 at the sides and -1 behind, so it serves as the blend weight
    // in both halves, which meet at the side value without a step. With front 1.2 and side 1.8, an
    // azimuth of 30 degrees gives 1.5 radians.
    const float toFront = std::sin(azimuth);
    return toFront > 0 ? lerp(side, front, toFront) : lerp(side, back, -toFront);
}

// 0..1, points of fringe across the forehead only.
float bangs(float azimuth, int points) {
    // Clamping the sine removes the fringe behind the ears, and squaring it fades the points out
    // towards the temples. The absolute sine makes one lobe per point over the front half circle.
    // An odd count puts a full point in the middle: 7 points at 90 degrees give 1, so a fringe of
    // 1.22 + 0.14 * bangs reaches 1.36 there.
    const float front = std::fmax(0.0f, std::sin(azimuth));
    return front * front * std::fabs(std::sin(azimuth * static_cast<float>(points)));
}

// Builds one model and is then spent. The mesh builder writes into the mesh inside the model, so
// the model must be declared, and thus constructed, before it. Colour, bias, lighting and turn are
// settings of the mesh builder that carry over from one shape to the next; on() resets all of
// these except colour, which the part must set itself.
class HeroineBuilder {
public:
    // Keeps a reference to the look, which therefore has to outlive the builder; the entries of
    // the constant table do.
    explicit HeroineBuilder(const Look& look) : look_(look), mesh_(model_.mesh) {}

    HeroineModel build() {
        // Must come first: the parts read their joints through joint(), and on() hands the joint
        // to the mesh as the origin of what follows.
        placeJoints();
        torso();
        arm(+1);
        arm(-1);
        leg(+1);
        leg(-1);
        head();
        face();
        hair();
        phone();
        // The model is a member, so a plain return would copy it. Moving it out leaves the builder
        // empty, hence one build per builder.
        return std::move(model_);
    }

private:
    // The base build, about 1.65 tall, in metres; y scales with height, x with shoulders or hips.
    Vec3 upper(float x, float y, float z) const { return {x * look_.shoulders, y * look_.height, z}; }
    // Takes the hip factor for x where upper() takes the shoulder factor. Both share the height
    // factor, so parts scaled by either still meet at the same height.
    Vec3 lower(float x, float y, float z) const { return {x * look_.hips, y * look_.height, z}; }
    Vec3 joint(Bone b) const { return model_.skeleton.joints[b]; }
    // Starts a part on a bone, in plain style.
    MeshBuilder& on(Bone b) { return mesh_.onBone(b, joint(b)).upright().bias(0).unlit(false); }

    // Sets the rest pose: standing straight, arms hanging, facing +z with her right side at +x.
    // Clip rotations turn the bones away from this pose, so moving a joint here shifts the pivot
    // as well as the geometry built around it.
    void placeJoints() {
        auto& j = model_.skeleton.joints;
        j[Hips] = lower(0, 0.90f, 0);
        j[Spine] = lower(0, 0.99f, 0);
        j[Chest] = upper(0, 1.12f, 0);
        j[Neck] = upper(0, 1.30f, 0);
        j[Head] = upper(0, 1.37f, 0);
        for (int side : {+1, -1}) {
            const auto s = static_cast<float>(side);
            const bool right = side > 0;
            j[right ? UpperArmR : UpperArmL] = upper(0.158f * s, 1.275f, -0.005f);
            j[right ? LowerArmR : LowerArmL] = upper(0.172f * s, 1.035f, -0.012f);
            j[right ? HandR : HandL] = upper(0.180f * s, 0.815f, 0);
            j[right ? UpperLegR : UpperLegL] = lower(0.082f * s, 0.86f, 0);
            j[right ? LowerLegR : LowerLegL] = lower(0.088f * s, 0.47f, 0.006f);
        }
    }

    Ring ring(Vec3 centre, float rx, float rz) const { return {centre, rx, rz}; }

    // Stacks tubes that overlap in height, which hides their open ends and keeps the body closed
    // when the spine bends. The pelvis reaches up to 1.00 while the belly starts at 0.975, and the
    // belly ends at 1.135 inside a chest that starts at 1.115 or lower.
    void torso() {
        const float hx = look_.hips, sx = look_.shoulders;
        const Color bottom = look_.legwear == Legwear::SkirtAndSocks ? look_.top : look_.bottom;
        on(Hips).color(bottom);
        const Ring pelvis[] = {ring(lower(0, 0.79f, 0.0f), 0.100f * hx, 0.080f),
                               ring(lower(0, 0.86f, 0.004f), 0.132f * hx, 0.094f),
                               ring(lower(0, 0.93f, 0.004f), 0.125f * hx, 0.088f),
                               ring(lower(0, 1.00f, 0.0f), 0.106f * hx, 0.080f)};
        mesh_.loft(pelvis, 10, Cap::Open, Cap::Open);
        if (look_.legwear == Legwear::SkirtAndSocks) {
            // A flared skirt, open at the hem.
            on(Hips).color(look_.bottom);
            // The whole skirt hangs on the hip bone, so it does not follow the thighs. The flare
            // towards the hem leaves them room to move beneath it.
            const Ring skirt[] = {ring(lower(0, 0.99f, 0.0f), 0.112f * hx, 0.086f),
                                  ring(lower(0, 0.86f, 0.006f), 0.165f * hx, 0.130f),
                                  ring(lower(0, 0.70f, 0.012f), 0.215f * hx, 0.175f)};
            mesh_.loft(skirt, 14, Cap::Open, Cap::Open);
        }
        // The belly: the top's colour, or skin under a crop top.
        on(Spine).color(look_.cropTop ? look_.skin : look_.top);
        // The lowest ring takes the hip factor and the upper two the shoulder factor, so the waist
        // carries the body from one width to the other.
        const Ring belly[] = {ring(lower(0, 0.975f, 0.0f), 0.104f * hx, 0.078f),
                              ring(upper(0, 1.06f, 0.004f), 0.102f * sx, 0.078f),
                              ring(upper(0, 1.135f, 0.006f), 0.112f * sx, 0.084f)};
        mesh_.loft(belly, 10, Cap::Open, Cap::Open);
        on(Chest).color(look_.top);
        // Under a crop top the belly is skin, so the chest's lower ring at 1.08 is a visible hem.
        // It is wider than the belly at that height, 0.114 against about 0.105, and so stands
        // clear of it.
        const Ring chest[] = {ring(upper(0, look_.cropTop ? 1.08f : 1.115f, 0.006f), 0.114f * sx, 0.086f),
                              ring(upper(0, 1.19f, 0.016f), 0.128f * sx, 0.100f),
                              ring(upper(0, 1.26f, 0.008f), 0.142f * sx, 0.092f),
                              ring(upper(0, 1.31f, -0.004f), 0.100f * sx, 0.070f)};
        mesh_.loft(chest, 12, Cap::Open, Cap::Pointed, {}, upper(0, 1.335f, -0.006f));
        if (look_.legwear == Legwear::SkirtAndSocks) {
            // A sailor collar and a bow.
            on(Chest).color(look_.trim).bias(0.004f);
            // The callback gives how far down the collar reaches, as an angle from the top: 1.30
            // in front, 1.05 at the shoulders and 0.80 behind.
            mesh_.dome(upper(0, 1.245f, -0.004f), {0.128f * sx, 0.09f, 0.088f}, 12, 2,
                       [](float az) { return 1.05f + 0.25f * std::sin(az); });
            // The bow lies over the collar and so needs a larger bias than the collar's 0.004.
            // bow() sets its own colours but leaves the bias to its caller.
            on(Chest).bias(0.02f);
            bow(upper(0, 1.25f, 0.094f), {0, 0, 1}, 1.0f);
        }
        on(Neck).color(look_.skin);
        // The upper ring ends well inside the skull, whose underside is at about 1.35 for the base
        // build, so a nod opens no gap at the chin.
        const Ring neck[] = {ring(upper(0, 1.29f, -0.004f), 0.046f, 0.044f),
                             ring(upper(0, 1.44f, 0.0f), 0.042f, 0.042f)};
        mesh_.loft(neck, 8, Cap::Open, Cap::Flat);
    }

    // Builds one arm from its three joints; side is +1 for her right and -1 for her left, and
    // mirrors the x offsets. Vertices follow a single bone, so the tubes do not bend at a joint.
    // The ellipsoids at shoulder and elbow fill the wedge that would otherwise open there.
    void arm(int side) {
        const bool right = side > 0;
        const auto s = static_cast<float>(side);
        const Bone upperBone = right ? UpperArmR : UpperArmL, lowerBone = right ? LowerArmR : LowerArmL;
        const Bone handBone = right ? HandR : HandL;
        const Vec3 shoulder = joint(upperBone), elbow = joint(lowerBone), wrist = joint(handBone);
        const Vec3 alongUpper = elbow - shoulder, alongLower = wrist - elbow;
        on(upperBone).color(look_.top);
        mesh_.ellipsoid(shoulder + Vec3{-0.004f * s, -0.004f, 0}, {0.052f, 0.05f, 0.05f}, 6, 4);
        // The share of the upper arm that is covered. A short sleeve stops at 0.38, where its flat
        // cap closes the step between the sleeve's radius of 0.045 and the arm's 0.038; a long one
        // runs to the elbow and carries on as the forearm's colour.
        const float sleeveEnd = look_.longSleeves ? 1.0f : 0.38f;
        const Ring sleeve[] = {ring(shoulder, 0.047f, 0.047f),
                               ring(shoulder + alongUpper * sleeveEnd, look_.longSleeves ? 0.038f : 0.045f,
                                    look_.longSleeves ? 0.038f : 0.045f)};
        mesh_.loft(sleeve, 8, Cap::Open, look_.longSleeves ? Cap::Open : Cap::Flat);
        if (!look_.longSleeves) {
            on(upperBone).color(look_.skin);
            const Ring skin[] = {ring(shoulder + alongUpper * sleeveEnd, 0.038f, 0.038f),
                                 ring(elbow, 0.032f, 0.032f)};
            mesh_.loft(skin, 8, Cap::Open, Cap::Open);
        }
        const Color forearm = look_.longSleeves ? look_.top : look_.skin;
        on(lowerBone).color(forearm);
        mesh_.ellipsoid(elbow, {0.034f, 0.034f, 0.034f}, 6, 3);
        const Ring lowerArm[] = {ring(elbow, 0.034f, 0.033f),
                                 ring(elbow + alongLower * 0.55f, 0.031f, 0.029f),
                                 ring(wrist + Vec3{0, 0.01f, 0}, 0.025f, 0.023f)};
        mesh_.loft(lowerArm, 8, Cap::Open, Cap::Open);
        if (look_.longSleeves) {
            on(lowerBone).color(look_.trim);
            // Slightly wider than the forearm it surrounds, so it shows as a band; the flat caps
            // close the rims that stand out from the sleeve.
            const Ring cuff[] = {ring(wrist + Vec3{0, 0.045f, 0}, 0.031f, 0.029f),
                                 ring(wrist + Vec3{0, 0.012f, 0}, 0.030f, 0.028f)};
            mesh_.loft(cuff, 8, Cap::Flat, Cap::Flat);
        }
        // A mitten of a hand with a thumb in front.
        on(handBone).color(look_.skin);
        mesh_.ellipsoid(wrist + Vec3{0, -0.04f, 0.004f}, {0.02f, 0.042f, 0.031f}, 6, 4);
        // The thumb is swung 20 degrees about the wrist and set towards the body's midline. The
        // turn is ended right after it so that later shapes are laid down straight.
        mesh_.turned(wrist, engine::eulerDegrees(-20, 0, 0))
            .ellipsoid(wrist + Vec3{-0.008f * s, -0.028f, 0.031f}, {0.011f, 0.024f, 0.011f}, 5, 3);
        mesh_.upright();
    }

    // Builds one leg with the same side convention as the arm. The thigh starts 0.03 above the hip
    // joint, inside the pelvis, and an ellipsoid at the knee covers the bend.
    void leg(int side) {
        const bool right = side > 0;
        const auto s = static_cast<float>(side);
        const Bone upperBone = right ? UpperLegR : UpperLegL, lowerBone = right ? LowerLegR : LowerLegL;
        const Vec3 hip = joint(upperBone), knee = joint(lowerBone);
        const Vec3 ankle = lower(0.090f * s, 0.075f, 0.0f);
        const bool socks = look_.legwear == Legwear::SkirtAndSocks;
        const float wide = look_.legwear == Legwear::WideTrousers ? 1.18f : 1.0f;
        on(upperBone).color(socks ? look_.skin : look_.bottom);
        const Ring thigh[] = {ring(hip + Vec3{0, 0.03f, 0}, 0.074f, 0.074f),
                              ring(lerp(hip, knee, 0.5f), 0.062f * wide, 0.062f * wide),
                              ring(knee, 0.048f * wide, 0.05f * wide)};
        mesh_.loft(thigh, 6, Cap::Open, Cap::Open);
        on(lowerBone).color(socks ? look_.skin : look_.bottom);
        mesh_.ellipsoid(knee, {0.048f * wide, 0.048f, 0.05f * wide}, 5, 3);
        const Color shin = socks ? look_.trim : look_.bottom;
        // Socks begin a fifth of the way from knee to ankle. The skin tube above ends there at a
        // radius of 0.045 and the sock starts at 0.047, which gives it a small edge.
        if (socks) {
            const Ring bare[] = {ring(knee, 0.046f, 0.047f), ring(lerp(knee, ankle, 0.2f), 0.045f, 0.047f)};
            mesh_.loft(bare, 6, Cap::Open, Cap::Open);
        }
        on(lowerBone).color(shin);
        const Ring calf[] = {ring(lerp(knee, ankle, socks ? 0.2f : 0.0f), 0.047f * wide, 0.049f * wide),
                             ring(lerp(knee, ankle, 0.45f), 0.044f * wide, 0.048f * wide),
                             ring(ankle + Vec3{0, 0.03f, 0}, 0.031f * wide, 0.033f * wide)};
        mesh_.loft(calf, 6, Cap::Open, Cap::Open);
        on(lowerBone).color(look_.shoes);
        // The shoe belongs to the lower leg because the skeleton has no foot bone. Its heights are
        // plain numbers, not scaled by the look: the sole's box spans 0 to 0.016, so it stands on
        // the ground at any body height.
        mesh_.ellipsoid(Vec3{ankle.x, 0.042f, 0.03f}, {0.043f, 0.043f, 0.088f}, 6, 3);
        on(lowerBone).color(shade(look_.shoes, 0.75f));
        mesh_.box(Vec3{ankle.x, 0.008f, 0.03f}, {0.040f, 0.008f, 0.082f});
    }

    // The skull: a big, slightly tall ellipsoid, for a friendly face.
    Vec3 headCentre() const { return joint(Head) + Vec3{0, 0.14f * look_.head, 0.012f}; }
    // Hair and face are derived from these radii and the centre above, so a change of skull size
    // carries them along.
    Vec3 headRadii() const { return Vec3{0.144f, 0.158f, 0.148f} * look_.head; }
    // A point on the head's surface: azimuth from her right, 90 degrees straight ahead; elevation
    // up from the centre; lifted off the surface by `lift`.
    struct Surface {
        // The normal has unit length and points out of the head; flat features use it to lie
        // against the curve.
        Vec3 point, normal;
    };
    // Squashes a point of the unit sphere onto the skull. On an ellipsoid the outward normal is
    // not the direction from the centre, so it comes from dividing each coordinate by its squared
    // radius. Azimuth 90 and elevation 0 give the foremost point, 0.148 ahead of the centre for a
    // head factor of 1, with the normal along +z.
    Surface onHead(float azimuthDeg, float elevationDeg, float lift) const {
        const Vec3 r = headRadii();
        const float az = azimuthDeg * kDegree, el = elevationDeg * kDegree;
        const Vec3 unit{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)};
        const Vec3 p{unit.x * r.x, unit.y * r.y, unit.z * r.z};
        const Vec3 n = normalized(Vec3{p.x / (r.x * r.x), p.y / (r.y * r.y), p.z / (r.z * r.z)});
        return {headCentre() + p + n * lift, n};
    }

    void head() {
        on(Head).color(look_.skin);
        mesh_.ellipsoid(headCentre(), headRadii(), 14, 9);
        if (look_.hairStyle != HairStyle::Puffs) return;  // other styles cover the ears
        for (float az : {0.0f, 180.0f}) {
            const Surface ear = onHead(az, -6, 0.0f);
            mesh_.ellipsoid(ear.point, Vec3{0.014f, 0.03f, 0.022f} * look_.head, 5, 3);
        }
    }

    // Records the vertices from `from` up to the current end as one stretchable range, so it must
    // be called right after they are added and before others follow. They must belong to the head
    // bone, since the centre is stored relative to its joint, as the vertices are. Start and count
    // have to fit 16 bits. The last two arguments are the vertical scales at an opening of 0 and
    // of 1.
    void stretch(FaceStretch::By by, std::size_t from, Vec3 centre, float atZero, float atOne) {
        model_.stretches.push_back({by, static_cast<std::uint16_t>(from),
                                    static_cast<std::uint16_t>(mesh_.vertexCount() - from),
                                    centre - joint(Head), atZero, atOne});
    }

    // Lays flat shapes on the skull in layers. Both the lift and the bias grow from the white to
    // the iris, pupil and highlight, so each covers the one before.
    void face() {
        const float k = look_.head;
        const Vec3 up{0, 1, 0};
        for (float side : {+1.0f, -1.0f}) {
            // Her right eye is at azimuth 65 and her left at 115. Adding a multiple of side moves
            // towards the nose, so the iris sits 2 degrees inwards and the highlight 2 degrees
            // outwards.
            const float az = 90 - 25 * side;
            const Surface eye = onHead(az, -10, 0.002f);
            const std::size_t first = mesh_.vertexCount();
            on(Head).color(kWhite).bias(0.05f);
            mesh_.ellipse(eye.point, eye.normal, up, 0.026f * k, 0.031f * k, 9);
            const Surface iris = onHead(az + 2 * side, -11, 0.004f);
            mesh_.color(look_.eyes)
                .bias(0.06f)
                .ellipse(iris.point, iris.normal, up, 0.021f * k, 0.028f * k, 9);
            const Surface pupil = onHead(az + 2 * side, -12, 0.006f);
            mesh_.color(kInk).bias(0.07f).ellipse(pupil.point, pupil.normal, up, 0.011f * k, 0.016f * k, 6);
            const Surface shine = onHead(az - 2 * side, -6, 0.008f);
            mesh_.color(kWhite).unlit(true).bias(0.08f);
            mesh_.ellipse(shine.point, shine.normal, up, 0.0065f * k, 0.0075f * k, 6);
            // The upper lashes: a dark stroke over the eye.
            mesh_.color(kInk).unlit(false).bias(0.09f);
            mesh_.arc(eye.point + eye.normal * 0.004f, eye.normal, up, 0.027f * k, 0.031f * k, 0.008f * k, 6,
                      0.2f, kPi - 0.2f);
            mesh_.bias(0);
            // The range ends here, so the lashes come down with the closing eye while the brow and
            // cheek added next keep their shape. A closed eye keeps 0.08 of its height and remains
            // as a thin line. Openings above 1 widen it: 1.35 gives 0.08 + 0.92 * 1.35, about
            // 1.32.
            stretch(FaceStretch::By::Eyes, first, onHead(az, -10, 0).point, 0.08f, 1.0f);
            const Surface brow = onHead(az + 1 * side, 12, 0.004f);
            mesh_.color(shade(look_.hair, 0.7f)).bias(0.05f);
            mesh_.arc(brow.point + Vec3{0, -0.02f * k, 0}, brow.normal, up, 0.024f * k, 0.022f * k,
                      0.006f * k, 6, 0.5f, kPi - 0.5f);
            const Surface cheek = onHead(90 - 44 * side, -27, 0.002f);
            mesh_.color(kBlush).ellipse(cheek.point, cheek.normal, up, 0.021f * k, 0.012f * k, 6);
        }
        const Surface mouth = onHead(90, -38, 0.003f);
        std::size_t first = mesh_.vertexCount();
        // The half ellipse from pi to 2 pi is the lower one, which reads as a smile. It keeps the
        // bias of 0.05 set for the brows, so the mouth's inside at 0.06 lies over it.
        mesh_.color(kLips).ellipse(mouth.point, mouth.normal, up, 0.02f * k, 0.013f * k, 8, kPi, 2 * kPi);
        stretch(FaceStretch::By::Mouth, first, mouth.point, 1.0f, 0.0f);
        first = mesh_.vertexCount();
        mesh_.color(kMouthInside).bias(0.06f);
        mesh_.ellipse(mouth.point, mouth.normal, up, 0.013f * k, 0.019f * k, 10);
        // The two mouth shapes have opposite scales about the same point, so one shrinks as the
        // other opens: at 0.6 the lips keep 0.4 of their height and the inside has 0.6.
        stretch(FaceStretch::By::Mouth, first, mouth.point, 0.0f, 1.0f);
        mesh_.bias(0);
    }

    // Two loops and a knot in the accent colour, facing `front`.
    void bow(Vec3 at, Vec3 front, float size) {
        const Vec3 across = normalized(cross({0, 1, 0}, front));
        // A bow facing straight up or down has no sideways direction from the cross product; the x
        // axis stands in for it.
        const Vec3 loop = across.length() > 0 ? across : Vec3{1, 0, 0};
        mesh_.color(look_.accent);
        for (float side : {+1.0f, -1.0f}) {
            // Stretches the loops along the direction they spread in. Facing +z gives radii of
            // 0.030, 0.014, 0.008; facing sideways swaps the first and last. The absolute values
            // keep the radii positive whichever way the axis points.
            const Vec3 radii =
                Vec3{std::fabs(loop.x), 0, std::fabs(loop.z)} * 0.022f + Vec3{0.008f, 0.014f, 0.008f};
            mesh_.ellipsoid(at + loop * (0.02f * side * size), radii * size, 4, 3);
        }
        mesh_.color(shade(look_.accent, 0.85f));
        mesh_.ellipsoid(at + front * (0.006f * size), Vec3{0.009f, 0.009f, 0.009f} * size, 4, 2);
    }

    void hair() {
        const Vec3 c = headCentre() + Vec3{0, 0.008f, -0.006f};
        // The hair shell is 8 percent larger than the skull, enough to cover it without a gap
        // showing.
        const Vec3 r = headRadii() * 1.08f;
        // A little bias wins the hair its ties with the skin beneath.
        on(Head).color(look_.hair).bias(0.02f);
        switch (look_.hairStyle) {
            case HairStyle::LongWithBangs: {
                // Bangs cut in points across the forehead, the hair falling down the back.
                mesh_.dome(c, r, 18, 5,
                           [](float az) { return hairline(az, 1.22f + 0.14f * bangs(az, 7), 1.85f, 2.2f); });
                // The long fall hangs on the chest, so it stays on her back when the head turns,
                // while the dome and side locks go with the head. It starts 0.06 below the dome's
                // centre and the dome reaches about 0.10 below it at the back, so the two overlap.
                on(Chest).color(shade(look_.hair, 0.92f));
                const Vec3 nape = c + Vec3{0, -0.06f, -0.07f};
                const Ring fall[] = {ring(nape, 0.115f, 0.07f),
                                     ring(nape + Vec3{0, -0.16f, -0.03f}, 0.135f, 0.05f),
                                     ring(nape + Vec3{0, -0.32f, -0.035f}, 0.12f, 0.035f)};
                mesh_.loft(fall, 10, Cap::Open, Cap::Pointed, {}, nape + Vec3{0, -0.36f, -0.04f});
                on(Head).color(look_.hair).bias(0.02f);
                for (float side : {+1.0f, -1.0f}) {
                    const Vec3 top = c + Vec3{headRadii().x * side, -0.02f, 0.02f};
                    const Ring lock[] = {ring(top, 0.026f, 0.03f),
                                         ring(top + Vec3{0.006f * side, -0.11f, -0.01f}, 0.022f, 0.026f),
                                         ring(top + Vec3{0.012f * side, -0.18f, -0.02f}, 0.015f, 0.018f)};
                    mesh_.loft(lock, 6, Cap::Open, Cap::Pointed, {},
                               top + Vec3{0.014f * side, -0.22f, -0.025f});
                }
                // Azimuth 130 is on her left. The lift of 0.03 carries the clip out past the hair
                // shell, and its bias is set above the hair's 0.02.
                const Surface clip = onHead(90 + 40, 38, 0.03f);
                on(Head).color(look_.accent).bias(0.03f);
                mesh_.box(clip.point, {0.03f, 0.008f, 0.01f});
                break;
            }
            case HairStyle::Puffs: {
                // Pulled back from the forehead into two round puffs.
                mesh_.dome(c, r * 1.01f, 18, 5, [](float az) { return hairline(az, 1.0f, 1.6f, 2.0f); });
                mesh_.color(shade(look_.hair, 1.1f));
                for (float side : {+1.0f, -1.0f})
                    mesh_.ellipsoid(c + Vec3{0.1f * side, 0.12f, -0.03f} * look_.head,
                                    Vec3{0.085f, 0.08f, 0.08f} * look_.head, 8, 5);
                on(Head).color(look_.accent);
                for (float side : {+1.0f, -1.0f}) {
                    // Gives azimuth 0 for her right and 180 for her left, the same as the ears in
                    // head(), but lower down so that the earring hangs from the lobe.
                    const Surface lobe = onHead(90 - 90 * side, -22, 0.012f);
                    const Ring hoop[] = {ring(lobe.point + Vec3{0, -0.012f, 0}, 0.004f, 0.004f),
                                         ring(lobe.point + Vec3{0, -0.05f, 0}, 0.004f, 0.004f)};
                    mesh_.loft(hoop, 3, Cap::Open, Cap::Open);
                    mesh_.ellipsoid(lobe.point + Vec3{0, -0.055f, 0}, {0.012f, 0.012f, 0.012f}, 5, 3);
                }
                break;
            }
            case HairStyle::Twintails: {
                mesh_.dome(c, r, 16, 5,
                           [](float az) { return hairline(az, 1.2f + 0.08f * bangs(az, 9), 1.8f, 2.1f); });
                // Tied high at both sides with ribbons, falling to the shoulders.
                for (float side : {+1.0f, -1.0f}) {
                    const Vec3 root = c + Vec3{0.15f * side, 0.07f, -0.03f} * look_.head;
                    const Vec3 out{side, 0, 0};
                    const Ring tail[] = {ring(root, 0.035f, 0.035f),
                                         ring(root + out * 0.06f + Vec3{0, -0.06f, 0}, 0.055f, 0.05f),
                                         ring(root + out * 0.085f + Vec3{0, -0.18f, -0.01f}, 0.05f, 0.045f),
                                         ring(root + out * 0.08f + Vec3{0, -0.3f, -0.02f}, 0.032f, 0.03f)};
                    // The colour is set again on each pass because bow() leaves its own behind.
                    // Without this the second tail would take the ribbon's colour.
                    mesh_.color(look_.hair)
                        .loft(tail, 7, Cap::Open, Cap::Pointed, {},
                              root + out * 0.07f + Vec3{0, -0.38f, -0.02f});
                    bow(root + out * 0.01f, out, 1.7f);
                }
                break;
            }
        }
    }

    // The phone is modelled where the texting pose holds it: between the hands, the screen
    // turned to her eyes. Elsewhere it simply follows the right hand.
    void phone() {
        PosedBones bones;
        // Phase 0 is exactly the clip's first key. The joints must already be placed, and the
        // texting clip must exist, as the result of the lookup is used directly.
        placeBones(model_.skeleton, sampleClip(*findClip(kTextingClip), 0, true), bones);
        const BoneTransform& right = bones[HandR];
        const Vec3 palm{0, -0.04f, 0.004f};
        // At rest the hands point down, so turning that direction by each hand's rotation gives
        // where the fingers point; the sum is the direction between the two.
        const Vec3 along =
            normalized(right.rotation.rotate({0, -1, 0}) + bones[HandL].rotation.rotate({0, -1, 0}));
        // Nearer the right hand, which holds it when she is not texting.
        const Vec3 centre = lerp(right.apply(palm), bones[HandL].apply(palm), 0.35f) + along * 0.025f;
        const Vec3 eyes = bones[Head].apply(headCentre() - joint(Head) + Vec3{0, -0.01f, 0.12f});
        // Turned halfway from her eyes to level, so the camera in front still sees the phone.
        const Vec3 out = normalized(normalized(eyes - centre) + Vec3{0, 0, -1});
        // Removes from the hands' direction the part along the screen's normal. What remains is at
        // right angles to it, as the axes of a rotation must be.
        const Vec3 up = normalized(along - out * dot(along, out));
        // Rotation and position are taken back through the right hand's pose, because the mesh is
        // stored in rest space. Skinning applies that hand's pose again, which in the texting pose
        // returns the phone to the place found here.
        const engine::Quat held = right.rotation.inverse() * fromAxes(cross(up, out), up, out);
        const Vec3 pivot = joint(HandR) + right.rotation.inverse().rotate(centre - right.position);
        mesh_.onBone(HandR, joint(HandR)).turned(pivot, held).color(look_.phoneCase);
        mesh_.box(pivot, {0.034f, 0.068f, 0.005f});
        // The screen shows on her side only.
        const auto corner = [&](float x, float y) { return pivot + Vec3{x, y + 0.002f, 0.0055f}; };
        mesh_.color(kScreen).unlit(true).bias(0.01f);
        mesh_.quad(corner(-0.029f, -0.06f), corner(0.029f, -0.06f), corner(0.029f, 0.06f),
                   corner(-0.029f, 0.06f), {0, 0, 1});
    }

    const Look& look_;
    HeroineModel model_;
    MeshBuilder mesh_;
};

}  // namespace

// Requires a look from 0 to kHeroineLooks - 1, since it indexes the table directly. The model owns
// its mesh and is independent of the temporary builder.
HeroineModel buildHeroine(int look) {
    return HeroineBuilder(kLooks[look]).build();
}

// Fills `out` with one placed position per mesh vertex, in mesh order, and leaves the placed bones
// in `bones` for the caller. The model itself is not changed, so it can be posed again and again;
// passing the same vector each time lets its storage be reused.
void poseHeroine(const HeroineModel& model, const Pose& pose, const BoneTransform& placement,
                 PosedBones& bones, std::vector<Vec3>& out) {
    placeBones(model.skeleton, pose, bones);
    // The placement is applied after the bone's own transform, so it moves and turns the posed
    // figure as a whole. Doing it on the bones spares a second transform for each vertex.
    for (BoneTransform& b : bones) b = {placement.rotation * b.rotation, placement.apply(b.position)};
    const auto& positions = model.mesh.positions;
    out.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        out[i] = bones[model.mesh.bones[i]].apply(positions[i]);
    // Face ranges are computed again from the rest positions, not from `out`: the scale has to act
    // along the head's own vertical, which is no longer y once the head has tilted. With the eyes
    // shut, a point 0.031 above the eye's centre ends about 0.0025 above it.
    for (const FaceStretch& s : model.stretches) {
        const float value = s.by == FaceStretch::By::Eyes ? pose.eyesOpen : pose.mouthOpen;
        const float scale = s.atZero + (s.atOne - s.atZero) * value;
        for (std::size_t i = s.first; i < std::size_t{s.first} + s.count; ++i) {
            Vec3 local = positions[i] - s.centre;
            local.y *= scale;
            out[i] = bones[model.mesh.bones[i]].apply(s.centre + local);
        }
    }
}

}  // namespace stage
