/*
 * Builds an ant as lists of mesh instances, one list per built-in mesh, placing the joints afresh
 * from a single phase on each Append. Sizes are fractions of the body length, scaled by
 * look_.length and then by the pose. PhaseForDistance turns the distance walked into the phase to
 * hand to Append. The figure holds no motion state, so the same inputs give the same parts.
 */
#include "content/art/ant_figure.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace content {

using engine::BuiltinMesh;
using engine::Color;
using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr float PI = 3.14159265f;
// Tied to the 0.09 swing in Append: a planted foot sweeps back 0.18 body lengths in half a cycle
// while the body advances 0.175, so it barely slides. Change the two together.
constexpr float STRIDE = 0.35f;  // body lengths per gait cycle

Matrix4 Ellipsoid(const Matrix4& pose, Vector3 centre, Vector3 diameters) {
    return glm::scale(glm::translate(pose, centre), diameters);
}

// Lays a cylinder from a to b: centred halfway, its Y axis turned along the line. The Y scale is
// half the length, for a mesh that reaches one unit each way. Ends that coincide skip the turn,
// which would divide by zero.
Matrix4 Limb(const Matrix4& pose, Vector3 a, Vector3 b, float thickness) {
    const Vector3 d = b - a;
    const float len = glm::length(d);
    Matrix4 m = glm::translate(pose, (a + b) * 0.5f);
    if (len > 1e-6f) m *= glm::mat4_cast(glm::rotation(Vector3(0, 1, 0), d / len));
    return glm::scale(m, Vector3(thickness, len * 0.5f, thickness));
}

}  // namespace

void AntLook::SetBody(Color color) {
    gaster = petiole = thorax = head = pupils = color;
}

void AntLook::SetLimbs(Color color) {
    legs = antennae = color;
}

// With the default length of 0.5, one full cycle takes 0.175 world units.
float AntFigure::PhaseForDistance(float distance) const {
    return distance / (STRIDE * look_.length) * 2 * PI;
}

void AntFigure::Append(const Matrix4& pose, float phase, engine::FigureParts& out,
                       float shadowStrength) const {
    const float L = look_.length;
    const float bob = std::abs(std::sin(phase)) * 0.012f * L;
    const Matrix4 bodyPose = glm::translate(pose, Vector3(0, bob, 0));
    std::vector<engine::Instance>& spheres = out.Of(BuiltinMesh::Sphere);
    std::vector<engine::Instance>& beads = out.Of(BuiltinMesh::LowSphere);
    std::vector<engine::Instance>& limbs = out.Of(BuiltinMesh::Cylinder);

    // Gaster, petiole, thorax, head: a tail slightly raised, a head slightly lowered.
    spheres.push_back(
        {Ellipsoid(bodyPose, Vector3(0, 0.19f, -0.27f) * L, Vector3(0.34f, 0.3f, 0.46f) * L),
         look_.gaster});
    beads.push_back(
        {Ellipsoid(bodyPose, Vector3(0, 0.16f, -0.04f) * L, Vector3(0.09f, 0.09f, 0.1f) * L),
         look_.petiole});
    spheres.push_back(
        {Ellipsoid(bodyPose, Vector3(0, 0.17f, 0.06f) * L, Vector3(0.15f, 0.14f, 0.24f) * L),
         look_.thorax});
    spheres.push_back(
        {Ellipsoid(bodyPose, Vector3(0, 0.18f, 0.27f) * L, Vector3(0.21f, 0.18f, 0.2f) * L),
         look_.head});
    if (look_.drawEyes) {
        for (float side : {-1.0f, 1.0f}) {
            beads.push_back({Ellipsoid(bodyPose, Vector3(side * 0.075f, 0.215f, 0.33f) * L,
                                       Vector3(0.065f) * L),
                             look_.eyes});
            beads.push_back({Ellipsoid(bodyPose, Vector3(side * 0.082f, 0.218f, 0.352f) * L,
                                       Vector3(0.032f) * L),
                             look_.pupils});
        }
    }

    // Antennae: a stalk up from the head, then a whip forward, swaying with the gait.
    const float legT = 0.035f * L;
    for (float side : {-1.0f, 1.0f}) {
        // Half the phase makes a sway last two gait cycles, so a phase wrapped at 2 pi would make
        // the antennae jump.
        const float sway = std::sin(phase * 0.5f + side) * 0.03f * L;
        const Vector3 root = Vector3(side * 0.05f, 0.25f, 0.33f) * L;
        const Vector3 elbow = Vector3(side * 0.1f * L, 0.37f * L, 0.36f * L + sway);
        const Vector3 tip = Vector3(side * 0.17f * L, 0.33f * L + sway, 0.52f * L);
        limbs.push_back({Limb(bodyPose, root, elbow, legT * 0.7f), look_.antennae});
        limbs.push_back({Limb(bodyPose, elbow, tip, legT * 0.6f), look_.antennae});
    }

    // Legs: three pairs from the thorax; a tripod gait (front and hind of one side with
    // the middle of the other) swings each foot forward off the ground, then back on it.
    struct Pair {
        float hipZ, kneeZ, footZ;
    };
    const Pair pairs[3] = {{0.12f, 0.2f, 0.34f}, {0.06f, 0.06f, 0.05f}, {0.0f, -0.1f, -0.3f}};
    for (int p = 0; p < 3; ++p) {
        for (float side : {-1.0f, 1.0f}) {
            // Group A is the front and hind legs at -X with the middle one at +X; the other three
            // run half a cycle apart from it.
            const bool groupA = (p == 1) == (side > 0);
            const float legPhase = phase + (groupA ? 0.0f : PI);
            const float swing = std::sin(legPhase) * 0.09f;
            // The cosine is positive while the sine rises, so a foot is in the air on its way
            // forward and at height 0 on its way back.
            const float lift = std::max(0.0f, std::cos(legPhase)) * 0.07f;
            const Vector3 hip = Vector3(side * 0.055f, 0.15f, pairs[p].hipZ) * L;
            const Vector3 knee =
                Vector3(side * 0.22f, 0.26f + lift * 0.5f, pairs[p].kneeZ + swing * 0.5f) * L;
            // Taking bob off cancels the rise in bodyPose, which keeps planted feet on the ground.
            const Vector3 foot =
                Vector3(side * 0.36f, lift, pairs[p].footZ + swing) * L - Vector3(0, bob, 0);
            limbs.push_back({Limb(bodyPose, hip, knee, legT), look_.legs});
            limbs.push_back({Limb(bodyPose, knee, foot, legT * 0.85f), look_.legs});
            beads.push_back({Ellipsoid(bodyPose, knee, Vector3(legT * 1.05f)), look_.legs});
        }
    }

    for (const AntAccessory& a : look_.accessories) {
        Matrix4 m = glm::translate(bodyPose, a.position * L);
        m *= glm::mat4_cast(engine::Quaternion(glm::radians(a.eulerDegrees)));
        out.Of(a.mesh).push_back({glm::scale(m, a.scale * L), a.color});
    }

    if (shadowStrength > 0) {
        // Uses pose, not bodyPose, so the shadow stays put while the body bobs. The length of the
        // X axis carries the pose's scale, taken as uniform, into the shadow's size.
        const Vector3 centre = Vector3(pose * Vector4(0, 0, -0.02f * L, 1));
        const float scale = glm::length(Vector3(pose[0]));
        out.shadows.push_back({centre, 0.62f * L * scale, shadowStrength});
    }
}

}  // namespace content
