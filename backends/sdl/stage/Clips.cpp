#include "backends/sdl/stage/Clips.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Animator.h"

namespace stage {

namespace {

// A key as authored: turns in degrees (engine Euler order) added to the clip's base.
struct Turn {
    Bone bone;
    float x = 0, y = 0, z = 0;
};
struct Key {
    float time;  // 0..1 of the clip
    std::vector<Turn> turns;
    engine::Vec3 hips{};
    float eyes = 1, mouth = 0;
};

// Every animated number of a key side by side, so keys interpolate as plain vectors.
constexpr int kHipsChannel = kBoneCount * 3;
constexpr int kEyesChannel = kHipsChannel + 3;
constexpr int kMouthChannel = kEyesChannel + 1;
constexpr int kChannels = kMouthChannel + 1;
using Channels = std::array<float, kChannels>;

}  // namespace

struct Clip {
    std::string_view name;
    std::vector<float> times;
    std::vector<Channels> keys;
};

namespace {

Clip compile(std::string_view name, const std::vector<Turn>& base, const std::vector<Key>& keys) {
    Clip clip{name, {}, {}};
    for (const Key& key : keys) {
        Channels c{};
        for (const std::vector<Turn>* list : {&base, &key.turns})
            for (const Turn& t : *list) {
                c[t.bone * 3] += t.x;
                c[t.bone * 3 + 1] += t.y;
                c[t.bone * 3 + 2] += t.z;
            }
        c[kHipsChannel] = key.hips.x;
        c[kHipsChannel + 1] = key.hips.y;
        c[kHipsChannel + 2] = key.hips.z;
        c[kEyesChannel] = key.eyes;
        c[kMouthChannel] = key.mouth;
        clip.times.push_back(key.time);
        clip.keys.push_back(c);
    }
    return clip;
}

std::vector<Turn> join(std::initializer_list<std::vector<Turn>> lists) {
    std::vector<Turn> all;
    for (const auto& l : lists) all.insert(all.end(), l.begin(), l.end());
    return all;
}

// The weight on the right leg, the left knee relaxed: every clip stands like this.
const std::vector<Turn> kStance = {{UpperLegL, -6, 0, -3}, {LowerLegL, 10}, {UpperLegR, 0, 0, 2}};
// The left arm hangs loose; the right holds the phone in front of her, ready.
const std::vector<Turn> kArmsDown = {{UpperArmL, 2, 0, -11}, {LowerArmL, -24, 8}, {HandL, -8},
                                     {UpperArmR, -8, 0, 7},  {LowerArmR, -68, -30}, {HandR, -10}};
// Elbows at her sides, forearms forward and in, both hands round the phone, eyes on it.
const std::vector<Turn> kPhoneUp = {{UpperArmR, -16, 0, 3},
                                    {LowerArmR, -115, -34, 0},
                                    {HandR, 5},
                                    {UpperArmL, -16, 0, -3},
                                    {LowerArmL, -115, 34, 0},
                                    {HandL, 5},
                                    {Head, 22, 0, 3},
                                    {Neck, 10},
                                    {Chest, 4}};

// Breathing, a slow sway of the weight and a blink, over three seconds.
Clip idleClip() {
    const std::vector<Turn> breathIn = {
        {Chest, -2}, {Spine, -1}, {UpperArmL, 0, 0, -1}, {UpperArmR, 0, 0, 1}};
    std::vector<Key> keys = {
        {0.00f, {{Head, 0, 0, 3}}, {}},
        {0.25f,
         join({breathIn, {{Head, -1, -5, 4}, {Hips, 0, 0, 2}, {UpperLegL, 0, 0, -2}, {UpperLegR, 0, 0, -2}}}),
         {0.012f, 0.003f, 0}},
        {0.50f, {{Head, 1, -3, 2}}, {0.004f, 0, 0}},
        {0.62f, {{Head, 1, 2, 1}}, {}, 1.0f},
        {0.65f, {{Head, 1, 2, 1}}, {}, 0.0f},
        {0.68f, {{Head, 1, 2, 1}}, {}, 1.0f},
        {0.75f,
         join({breathIn, {{Head, 0, 5, 1}, {Hips, 0, 0, -1}, {UpperLegL, 0, 0, 1}, {UpperLegR, 0, 0, 1}}}),
         {-0.006f, 0.003f, 0}},
    };
    return compile(kIdleClip, join({kStance, kArmsDown}), keys);
}

// Four thumb taps in 1.2 seconds, the head nodding along.
Clip textingClip() {
    const std::vector<Turn> tapR = {{HandR, -8}, {LowerArmR, -3}}, tapL = {{HandL, -8}, {LowerArmL, -3}};
    std::vector<Key> keys = {
        {0.000f, {}, {}},
        {0.125f, join({tapR, {{Head, 1}}}), {0, -0.002f, 0}},
        {0.250f, {}, {}},
        {0.375f, tapL, {0, -0.002f, 0}},
        {0.500f, {{Head, 0, 0, -1}}, {0.003f, 0, 0}},
        {0.625f, join({tapR, {{Head, 1, 0, -1}}}), {0.003f, -0.002f, 0}},
        {0.750f, {{Chest, -1}}, {}},
        {0.875f, tapL, {0, -0.002f, 0}},
    };
    return compile(kTextingClip, join({kStance, kPhoneUp}), keys);
}

// A start back with the hands up, then settling with a hand at the mouth; holds the last key.
Clip surprisedClip() {
    const std::vector<Turn> jump = {{Spine, -8},
                                    {Chest, -10},
                                    {Head, -14, 0, -4},
                                    {Neck, -4},
                                    {UpperArmR, -40, 0, 24},
                                    {LowerArmR, -125, 10},
                                    {HandR, 20},
                                    {UpperArmL, -40, 0, -24},
                                    {LowerArmL, -125, -10},
                                    {HandL, 20},
                                    {UpperLegL, 4, 0, 3},
                                    {UpperLegR, 6, 0, -2},
                                    {LowerLegR, 8}};
    const std::vector<Turn> settled = {
        {Spine, -3},       {Chest, -4},  {Head, -4, 8, 6},        {UpperArmR, -18, -14, -2},
        {LowerArmR, -100}, {HandR, -10}, {UpperArmL, -30, 20, 4}, {LowerArmL, -122, 0, 0},
        {HandL, -10, 0, 0}};
    std::vector<Key> keys = {
        {0.00f, kArmsDown, {}},
        {0.08f, jump, {0, 0.025f, -0.05f}, 1.35f, 1.0f},
        {0.20f, jump, {0, 0.0f, -0.06f}, 1.3f, 1.0f},
        {0.55f, settled, {0, -0.004f, -0.04f}, 1.2f, 0.8f},
        {1.00f, settled, {0, 0, -0.035f}, 1.15f, 0.6f},
    };
    return compile(kSurprisedClip, kStance, keys);
}

const std::array<Clip, 3>& clips() {
    static const std::array<Clip, 3> all = {idleClip(), textingClip(), surprisedClip()};
    return all;
}

// Hermite through the keys with finite-difference slopes: smooth, and exact at every key.
float hermite(float p0, float p1, float m0, float m1, float h, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * h * m0 + (-2 * u3 + 3 * u2) * p1 +
           (u3 - u2) * h * m1;
}

}  // namespace

const Clip* findClip(std::string_view state) {
    for (const Clip& c : clips())
        if (c.name == state) return &c;
    return nullptr;
}

Pose sampleClip(const Clip& clip, float phase, bool loop) {
    const int n = static_cast<int>(clip.keys.size());
    // Key i at time time(i); indices outside 0..n-1 wrap (looping) or clamp.
    const auto index = [&](int i) { return loop ? (i % n + n) % n : std::clamp(i, 0, n - 1); };
    const auto time = [&](int i) {
        if (!loop) return clip.times[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
        const int turns = i >= 0 ? i / n : -((n - 1 - i) / n);
        return clip.times[static_cast<std::size_t>(index(i))] + static_cast<float>(turns);
    };
    int seg = 0;
    if (loop && phase < clip.times[0]) seg = -1;
    while (seg + 1 < (loop ? n : n - 1) && time(seg + 1) <= phase) ++seg;
    const float t0 = time(seg), t1 = loop ? time(seg + 1) : time(std::min(seg + 1, n - 1));
    const float h = t1 - t0;
    const float u = h > 0 ? std::clamp((phase - t0) / h, 0.0f, 1.0f) : 1.0f;
    const Channels& p0 = clip.keys[static_cast<std::size_t>(index(seg))];
    const Channels& p1 = clip.keys[static_cast<std::size_t>(index(seg + 1))];
    const Channels& before = clip.keys[static_cast<std::size_t>(index(seg - 1))];
    const Channels& after = clip.keys[static_cast<std::size_t>(index(seg + 2))];
    const auto slope = [&](const Channels& a, const Channels& b, float ta, float tb, int k) {
        return tb > ta ? (b[k] - a[k]) / (tb - ta) : 0.0f;
    };
    // A held end has no slope, so the clip settles into its last key.
    const bool firstSeg = !loop && seg == 0, lastSeg = !loop && seg + 1 >= n - 1;
    Channels c{};
    for (int k = 0; k < kEyesChannel; ++k) {
        const float m0 = firstSeg ? 0 : slope(before, p1, time(seg - 1), t1, k);
        const float m1 = lastSeg ? 0 : slope(p0, after, t0, time(seg + 2), k);
        c[k] = hermite(p0[k], p1[k], m0, m1, h, u);
    }
    // Blinks and gasps are quick: straight from key to key, never overshooting.
    for (int k = kEyesChannel; k < kChannels; ++k) c[k] = p0[k] + (p1[k] - p0[k]) * u;
    Pose pose;
    for (int b = 0; b < kBoneCount; ++b)
        pose.rotations[b] = engine::eulerDegrees(c[b * 3], c[b * 3 + 1], c[b * 3 + 2]);
    pose.hips = {c[kHipsChannel], c[kHipsChannel + 1], c[kHipsChannel + 2]};
    pose.eyesOpen = std::max(c[kEyesChannel], 0.0f);
    pose.mouthOpen = std::clamp(c[kMouthChannel], 0.0f, 1.0f);
    return pose;
}

Pose statePose(const engine::Animator& animator, std::string_view state, float seconds) {
    const engine::AnimationState* info = nullptr;
    for (const auto& s : animator.states)
        if (s.name == state) info = &s;
    const Clip* clip = findClip(state);
    if (!clip || !info) return sampleClip(*findClip(kIdleClip), 0, true);
    const float t = info->length > 0 ? seconds / info->length : 1.0f;
    const float phase = info->loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    return sampleClip(*clip, phase, info->loop);
}

Pose animatorPose(const engine::Animator& animator) {
    const Pose now = statePose(animator, animator.state(), animator.stateTime());
    if (animator.fromState().empty()) return now;
    return blend(statePose(animator, animator.fromState(), animator.fromTime()), now, animator.blend());
}

}  // namespace stage
