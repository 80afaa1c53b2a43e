// The 3D pass of one camera: background, shadow map, opaque batches, blob shadows,
// transparent batches (far to near), polylines.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/renderer_impl.h"

namespace engine {
namespace {

// Raises each channel to 2.2 to approximate linear light, so 0.5 becomes about 0.22. The scale
// comes after the power, so doubling an intensity doubles the light. Alpha is dropped.
Vector3 Linear(Color c, float scale = 1.0f) {
    return Vector3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)) * scale;
}
Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}
Vector4 Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Borrows from the draw list and the mesh pool, so it's valid only while neither changes, within
// one DrawScene call. A larger depth is farther from the camera.
struct Prepared {
    const InstancedDraw* draw;
    const GlMesh* mesh;
    Bounds world;
    float depth;  // view depth of the bounds' centre, for sorting
};

// Moves the centre by the whole matrix and the extents by the absolute values of its linear part,
// which gives an axis-aligned box that encloses the transformed one. A unit-extent cube turned 45°
// about Y gets x and z extents of about 1.41. The matrix must be affine, since w is ignored.
Bounds TransformBounds(const Bounds& b, const Matrix4& m) {
    const Vector3 c = Vector3(m * Vector4(b.center, 1));
    const glm::mat3 a(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])), glm::abs(Vector3(m[2])));
    return {c, a * b.extents};
}

// The caller tells through aEmpty that `a` holds nothing yet; otherwise its initial contents would
// be merged in. On one axis, -1..1 and 3..5 give centre 2 and extent 3.
Bounds Union(const Bounds& a, const Bounds& b, bool aEmpty) {
    if (aEmpty) return b;
    const Vector3 lo = glm::min(a.min(), b.min()), hi = glm::max(a.max(), b.max());
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Opaque returns early with depth writes on. The blended modes fall through to turning them off:
// they're still hidden by nearer opaque surfaces but don't hide one another. glClear obeys the
// depth mask too, so it has to be restored before the next depth clear.
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            return;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75,
            // where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the source colour weighted by its alpha and leaves the destination alpha as it
            // was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // Gives source times destination, so white changes nothing. The blend doesn't use the
            // source alpha.
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
    }
    glDepthMask(GL_FALSE);
}

// The defaults are also what the lit shader receives when shadows are off: an identity matrix and
// a zero offset. worldTexel is the world size of one shadow map texel.
struct ShadowSetup {
    bool enabled = false;
    Matrix4 viewProj{1};
    float worldTexel = 0;
};

// Packs 20 floats per instance, 16 for the column-major matrix and 4 for the colour, an 80-byte
// stride that the vertex arrays reading this buffer must share. The buffer is refilled for each
// batch, so the upload has to come right before its draw.
void UploadInstances(GLuint buffer, const std::vector<Instance>& instances,
                     std::vector<float>& scratch) {
    scratch.resize(instances.size() * 20);
    float* out = scratch.data();
    for (const Instance& inst : instances) {
        std::copy_n(glm::value_ptr(inst.model), 16, out);
        out[16] = inst.color.r;
        out[17] = inst.color.g;
        out[18] = inst.color.b;
        out[19] = inst.color.a;
        out += 20;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
                 scratch.data(), GL_STREAM_DRAW);
}

// An orthographic light view around what casts shadows, deep enough to take in
// everything that receives them.
ShadowSetup FitShadow(const DirectionalLight& light, const std::vector<Prepared>& batches,
                      int mapSize) {
    ShadowSetup s;
    Bounds casters, all;
    bool anyCaster = false, anyAll = false;
    for (const Prepared& p : batches) {
        const Material& m = p.draw->material;
        // Must agree with the test in the depth pass of DrawScene; otherwise something could be
        // drawn into the map that the map wasn't fitted to.
        if (m.blend != BlendMode::Opaque || m.shading != Shading::Lit) continue;
        if (m.castShadows) {
            casters = Union(casters, p.world, !anyCaster);
            anyCaster = true;
        }
        // Casters count here even if they receive nothing, so `all` always encloses `casters`.
        if (m.castShadows || m.receiveShadows) {
            all = Union(all, p.world, !anyAll);
            anyAll = true;
        }
    }
    // Bounds given with the light replace both fitted boxes and turn the shadow map on even when
    // no batch casts.
    if (glm::length(light.shadowBounds.extents) > 0) {
        casters = all = light.shadowBounds;
        anyCaster = true;
    }
    if (!anyCaster) return s;
    const Vector3 dir = glm::normalize(light.direction);
    // The half diagonal of the box, so an eye two radii back has the whole box in front of it. The
    // floor of 0.5 keeps the eye apart from its target when the box is a single point.
    const float radius = std::max(glm::length(all.extents), 0.5f);
    // Within about 8° of vertical, the Y axis is too nearly parallel to the light for lookAt to
    // build a stable basis, so Z takes over as up.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 view = glm::lookAt(all.center - dir * radius * 2.0f, all.center, up);
    Vector3 lo(1e30f), hi(-1e30f);
    float zLo = 1e30f, zHi = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks the sign of one axis: 5 is binary 101 and gives (1,
        // -1, 1).
        const Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vector3 pc = Vector3(view * Vector4(casters.center + casters.extents * sign, 1));
        const Vector3 pa = Vector3(view * Vector4(all.center + all.extents * sign, 1));
        // Width and height follow the casters alone, because a point outside their outline as seen
        // from the light can't be in their shadow. This spends the map's resolution where shadows
        // can fall. Depth takes in the receivers as well.
        lo = glm::min(lo, pc);
        hi = glm::max(hi, pc);
        zLo = std::min({zLo, pc.z, pa.z});
        zHi = std::max({zHi, pc.z, pa.z});
    }
    const float pad = 0.25f;
    // The light looks down -Z, so the nearest point has the largest z and the signs flip: z from
    // -12 to -4 gives near 3 and far 13, with the margin of 1 on each side.
    const Matrix4 proj =
        glm::ortho(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad, -zHi - 1.0f, -zLo + 1.0f);
    s.enabled = true;
    s.viewProj = proj * view;
    // 20 units across a 2048 map give about 0.01 units per texel.
    s.worldTexel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(mapSize);
    return s;
}

// Two triangles per segment (mitred at the joints) and optional half-disc caps.
void AppendPolyline(const PolylineDraw& line, const CameraView& cam, std::vector<Vector4>& out) {
    // Points closer than 1e-5 to the last one kept are dropped, since normalizing a zero-length
    // segment would give NaN.
    std::vector<Vector3> pts;
    for (const Vector3& p : line.points) {
        if (pts.empty() || glm::length(p - pts.back()) > 1e-5f) pts.push_back(p);
    }
    // Repeating the first point turns the closing edge into an ordinary segment for the loops
    // below.
    if (line.loop && pts.size() > 2 && glm::length(pts.front() - pts.back()) > 1e-5f) {
        pts.push_back(pts.front());
    }
    if (pts.size() < 2 || line.width <= 0) return;
    const size_t n = pts.size();
    // Distance along the line, so the colour fades by length and not by point number: after
    // segments of 1 and 3 units, the middle point is at t = 0.25.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = std::max(along.back(), 1e-5f);
    // n includes the repeated first point, so this asks for at least three distinct corners. A
    // shorter loop is drawn as an open line.
    const bool closed = line.loop && n > 3;
    // The direction the ribbon's flat side faces. An explicit facing wins; an orthographic camera
    // gives one direction for the whole line; a perspective camera gives each point its own.
    auto facingAt = [&](const Vector3& p) {
        if (glm::length(line.facing) > 0) return glm::normalize(line.facing);
        if (cam.lens.orthographic) return -cam.pose.Forward();
        return glm::normalize(cam.pose.position - p);
    };
    auto colorAt = [&](size_t i) {
        const float t = along[i] / total;
        return Vector4(glm::mix(Rgba(line.color), Rgba(line.endColor), t));
    };
    const float half = line.width * 0.5f;
    std::vector<Vector3> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        // The ends have only one neighbour. A closed line borrows the segment across the seam, so
        // its first and last points get the same joint and meet; an open line uses its one segment
        // twice.
        Vector3 in =
            i > 0 ? pts[i] - pts[i - 1] : (closed ? pts[n - 1] - pts[n - 2] : pts[1] - pts[0]);
        Vector3 outDir = i + 1 < n ? pts[i + 1] - pts[i] : (closed ? pts[1] - pts[0] : in);
        in = glm::normalize(in);
        outDir = glm::normalize(outDir);
        Vector3 tangent = in + outDir;
        // At a near U-turn the two directions cancel and their sum has no usable direction, so the
        // outgoing one is taken.
        if (glm::length(tangent) < 1e-4f) tangent = outDir;
        tangent = glm::normalize(tangent);
        const Vector3 normal = facingAt(pts[i]);
        Vector3 side = glm::cross(tangent, normal);
        // A line running straight towards the viewer has no sideways direction from the cross
        // product. The substitute axis is tilted slightly off Y so that a vertical line still gets
        // one.
        if (glm::length(side) < 1e-5f) side = glm::cross(tangent, Vector3(0, 1, 0.01f));
        side = glm::normalize(side);
        const Vector3 segSide = glm::normalize(glm::cross(outDir, normal));
        // Lengthens the joint's offset so that the segments keep their width through the bend. A
        // 90° corner has a cosine of 0.707 and gets 1.41; the floor of 0.5 limits sharp corners to
        // 2, so they don't grow long spikes.
        const float miter = 1.0f / std::max(0.5f, std::abs(glm::dot(side, segSide)));
        left[i] = pts[i] - side * half * miter;
        right[i] = pts[i] + side * half * miter;
    }
    auto vertex = [&](const Vector3& p, const Vector4& c) {
        out.push_back(Vector4(p, 1));
        out.push_back(c);
    };
    // Neighbouring segments share the corner points of their joint, so there's neither a gap nor
    // an overlap that would blend twice. n points give 6(n - 1) vertices.
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector4 c0 = colorAt(i), c1 = colorAt(i + 1);
        vertex(left[i], c0);
        vertex(right[i], c0);
        vertex(right[i + 1], c1);
        vertex(left[i], c0);
        vertex(right[i + 1], c1);
        vertex(left[i + 1], c1);
    }
    // Each cap is a fan of 8 triangles around the end point. `a` reaches to one edge and out2
    // points away from the line with the same length, so the angle from 0 to pi sweeps from edge
    // to edge, passing the tip halfway.
    if (line.roundCaps && !closed) {
        const int steps = 8;
        for (int end = 0; end < 2; ++end) {
            const size_t i = end == 0 ? 0 : n - 1;
            const Vector3 centre = pts[i];
            const Vector3 a = (end == 0 ? left[i] : right[i]) - centre;
            const Vector3 out2 =
                glm::normalize(end == 0 ? pts[0] - pts[1] : pts[n - 1] - pts[n - 2]) *
                glm::length(a);
            const Vector4 c = colorAt(i);
            for (int s = 0; s < steps; ++s) {
                const float t0 = 3.14159265f * s / steps, t1 = 3.14159265f * (s + 1) / steps;
                vertex(centre, c);
                vertex(centre + a * std::cos(t0) + out2 * std::sin(t0), c);
                vertex(centre + a * std::cos(t1) + out2 * std::sin(t1), c);
            }
        }
    }
}

}  // namespace

// Draws into current->fbo, which must already be bound: it's rebound here only after a shadow
// pass. Viewport, blending, culling and depth writes are reset at the end for the next pass, but
// the depth test stays enabled and texture unit 0 active.
void Renderer::Impl::DrawScene(const SceneView& view, const DrawList3D& list) {
    const CameraView& cam = view.camera;
    const PixelRect& vp = cam.viewport;
    const GLint vx = static_cast<GLint>(vp.x), vy = static_cast<GLint>(vp.y);
    const GLsizei vw = static_cast<GLsizei>(vp.width), vh = static_cast<GLsizei>(vp.height);

    // ---- prepare ----
    std::vector<Prepared> batches;
    batches.reserve(list.batches.size());
    for (const InstancedDraw& d : list.batches) {
        const GlMesh* mesh = meshes.Get(d.mesh);
        // Skips stale mesh ids, and empty batches too, since instances[0] is read next.
        if (!mesh || d.instances.empty()) continue;
        Bounds world = TransformBounds(mesh->bounds, d.instances[0].model);
        for (size_t i = 1; i < d.instances.size(); ++i) {
            world = Union(world, TransformBounds(mesh->bounds, d.instances[i].model), false);
        }
        // Points in front of the camera have negative view z, so the sign is flipped: z = -5
        // becomes depth 5.
        const float depth = -(cam.view * Vector4(world.center, 1)).z;
        batches.push_back({&d, mesh, world, depth});
    }
    std::vector<float> scratch;

    // ---- shadow map ----
    const ShadowSetup shadow =
        view.light.shadows ? FitShadow(view.light, batches, shadowSize) : ShadowSetup{};
    if (shadow.enabled) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        // glClear obeys the scissor and the depth mask. A rectangle left over from earlier drawing
        // would keep old depths in the rest of the map.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both sides write depth, so a flat mesh casts a shadow whichever way it faces the light.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths away from the light, more on steep slopes, to keep lit surfaces
        // from shadowing themselves.
        glPolygonOffset(1.5f, 3.0f);
        depth.Use();
        depth.Set("uLightViewProj", shadow.viewProj);
        for (const Prepared& p : batches) {
            const Material& m = p.draw->material;
            if (!m.castShadows || m.blend != BlendMode::Opaque || m.shading != Shading::Lit)
                continue;
            UploadInstances(instanceBuffer, p.draw->instances, scratch);
            glBindVertexArray(p.mesh->vao);
            glDrawElementsInstanced(GL_TRIANGLES, p.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(p.draw->instances.size()));
            // Shadow draws add to drawCalls only; instances and triangles are counted once, in
            // drawBatch.
            ++stats.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, current->fbo);
    }

    // ---- clear ----
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so without the scissor a camera covering one corner would wipe
    // the other cameras' pictures.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    switch (view.clear) {
        case ClearMode::SolidColor:
            glClearColor(view.background.r, view.background.g, view.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::VerticalGradient:
            glClear(GL_DEPTH_BUFFER_BIT);
            // Turning the depth test off also stops depth writes, so the background leaves the
            // freshly cleared depth alone.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            background.Use();
            background.Set("uTop", Rgb(view.background));
            background.Set("uBottom", Rgb(view.backgroundBottom));
            // A core profile needs a vertex array bound for every draw, even for this triangle,
            // which gets no buffer here.
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
            break;
        // Keeps the colours already drawn, so this camera's scene goes over them whatever their
        // depth.
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps depth as well, so this scene is hidden by nearer things drawn before it.
        case ClearMode::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    // ---- shared uniforms ----
    glEnable(GL_DEPTH_TEST);
    // Fragments at equal depth pass, so a later draw of the same surface replaces the earlier one.
    glDepthFunc(GL_LEQUAL);
    // The view mirrors Z (see camera_math.h), which turns front faces clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    lit.Use();
    lit.Set("uViewProj", cam.viewProjection);
    lit.Set("uView", cam.view);
    lit.Set("uCameraPos", cam.pose.position);
    lit.Set("uLightDir", glm::normalize(view.light.direction));
    lit.Set("uLightColor", Linear(view.light.color, view.light.intensity));
    lit.Set("uSky", Linear(view.ambient.sky, view.ambient.intensity));
    lit.Set("uGround", Linear(view.ambient.ground, view.ambient.intensity));
    lit.Set("uFogMode", static_cast<int>(view.fog.mode));
    lit.Set("uFogParams", Vector3(view.fog.start, view.fog.end, view.fog.density));
    lit.Set("uFogColor", Rgb(view.fog.color));
    lit.Set("uLightViewProj", shadow.viewProj);
    // One and a half texels in world units, so the offset grows as the map gets coarser.
    lit.Set("uNormalOffset", shadow.worldTexel * 1.5f);
    lit.Set("uShadowBias", 0.0015f);
    // In order: on or off, strength, the size of one texel in texture coordinates, softness.
    lit.Set("uShadow", Vector4(shadow.enabled ? 1.0f : 0.0f, view.light.shadowStrength,
                               1.0f / static_cast<float>(shadowSize), view.light.shadowSoftness));
    lit.Set("uAlbedo", 0);
    lit.Set("uShadowMap", 1);
    // Unit 0 has to be active again afterwards, because drawBatch binds the albedo texture to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    // Needs `lit` in use. It sets each material uniform, the culling and the blending anew for
    // every batch, so nothing carries over from the batch before.
    auto drawBatch = [&](const Prepared& p) {
        const Material& m = p.draw->material;
        lit.Set("uColor", Rgba(m.color));
        lit.Set("uEmission", Rgb(m.emission));
        // Squaring gives finer control at the rough end: smoothness 0, 0.5 and 1 give 4, 34 and
        // 124.
        const float shininess = 4.0f + 120.0f * m.smoothness * m.smoothness;
        lit.Set("uSurface", Vector4(m.specular, shininess, m.rim, m.receiveShadows ? 1.0f : 0.0f));
        lit.Set("uShading", static_cast<int>(m.shading));
        lit.Set("uFogMode", m.fog ? static_cast<int>(view.fog.mode) : 0);
        // A missing or destroyed texture gives null, and the batch is drawn untextured.
        const GlTexture* tex = textures.Get(m.texture);
        lit.Set("uHasTexture", tex ? 1 : 0);
        lit.Set("uWorldUv", m.worldUvScale);
        glBindTexture(GL_TEXTURE_2D, tex ? tex->id : 0);
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        ApplyBlend(m.blend);
        UploadInstances(instanceBuffer, p.draw->instances, scratch);
        glBindVertexArray(p.mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, p.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(p.draw->instances.size()));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(p.draw->instances.size());
        // A box of 36 indices drawn 10 times counts 120 triangles.
        stats.triangles += p.mesh->indexCount / 3 * static_cast<int>(p.draw->instances.size());
    };

    // ---- opaque ----
    for (const Prepared& p : batches) {
        if (p.draw->material.blend == BlendMode::Opaque) drawBatch(p);
    }

    // ---- blob shadows: discs laid just above the ground ----
    if (!list.blobShadows.empty()) {
        // All blobs go out as one instanced draw. They follow the opaque batches so that there's
        // ground to darken and depth to test against.
        InstancedDraw blobs;
        blobs.mesh = builtins[static_cast<size_t>(BuiltinMesh::Disc)];
        blobs.material.shading = Shading::BlobShadow;
        blobs.material.blend = BlendMode::Alpha;
        blobs.material.color = Color::Rgb(0x2a2630);
        for (const BlobShadow& b : list.blobShadows) {
            Matrix4 model = glm::translate(Matrix4(1), b.centre + Vector3(0, 0.004f, 0));
            // Scales by the diameter, for a disc mesh one unit across: radius 1.5 gives a scale of
            // 3.
            model = glm::scale(model, Vector3(b.radius * 2, 1, b.radius * 2));
            blobs.instances.push_back({model, {1, 1, 1, std::clamp(b.strength, 0.0f, 1.0f)}});
        }
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Together with the small lift above, this pulls the discs towards the viewer so they
        // don't flicker against the ground.
        glPolygonOffset(-1.0f, -2.0f);
        // The bounds and depth stay empty because drawBatch doesn't read them.
        drawBatch({&blobs, meshes.Get(blobs.mesh), {}, 0});
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // ---- transparent, far to near ----
    std::vector<const Prepared*> transparent;
    for (const Prepared& p : batches) {
        if (p.draw->material.blend != BlendMode::Opaque) transparent.push_back(&p);
    }
    // Sorting is by batch, using the centre of its bounds; instances inside a batch keep their own
    // order. A stable sort leaves batches of equal depth in list order, so they don't swap between
    // frames.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Prepared* a, const Prepared* b) { return a->depth > b->depth; });
    for (const Prepared* p : transparent) drawBatch(*p);

    // ---- polylines ----
    if (!list.polylines.empty()) {
        line.Use();
        line.Set("uViewProj", cam.viewProjection);
        line.Set("uView", cam.view);
        line.Set("uFogParams", Vector3(view.fog.start, view.fog.end, view.fog.density));
        line.Set("uFogColor", Rgb(view.fog.color));
        glDisable(GL_CULL_FACE);
        ApplyBlend(BlendMode::Alpha);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls lines towards the viewer so that one laid on a surface isn't hidden by it.
        glPolygonOffset(-1.0f, -4.0f);
        glBindVertexArray(lineVao);
        for (const PolylineDraw& pl : list.polylines) {
            lineVertices.clear();
            AppendPolyline(pl, cam, lineVertices);
            // Lines with no width or fewer than two distinct points produce no vertices.
            if (lineVertices.empty()) continue;
            line.Set("uFogMode", pl.fog ? static_cast<int>(view.fog.mode) : 0);
            glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(lineVertices.size() * sizeof(Vector4)),
                         lineVertices.data(), GL_STREAM_DRAW);
            // Each vertex takes two entries, position and colour, hence the halving.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices.size() / 2));
            ++stats.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The blended passes leave depth writes off, and a later depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, frameWidth, frameHeight);
}

}  // namespace engine
