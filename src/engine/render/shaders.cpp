// GLSL 3.30 sources of the renderer's programs.
#include "engine/render/gl_program.h"

namespace engine::shaders {

// Every mesh draw is instanced: attributes 3..6 hold the model matrix, 7 the colour.
const char* const LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
out vec4 vLightPos;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    vColor = aColor;
    vViewDepth = -(uView * world).z;
    vLightPos = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Lighting is done in linear colour: texture and tint are decoded, lit, softened by SoftClip and
// encoded again, and fog is mixed in last because uFogColor is already sRGB. Diffuse light wraps
// past the edge, so a face at right angles to the light still gets 0.25 / 1.25 = 0.2. Shadow
// strength scales only the direct light; the highlight takes the full visibility. Points outside
// the shadow map count as lit. Blob shadows return early and fade their alpha with fog instead of
// taking its colour. SoftClip turns 1.0 into 0.75 + 0.25 / 1.5, about 0.92.
const char* const LIT_FRAGMENT = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
in vec4 vLightPos;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uSurface;      // specular, shininess, rim, receives shadows
uniform int uShading;       // 0 lit, 1 unlit, 2 blob shadow
uniform int uHasTexture;
uniform float uWorldUv;
uniform sampler2D uAlbedo;
uniform vec3 uLightDir;     // the way light travels
uniform vec3 uLightColor;   // linear, times intensity
uniform vec3 uSky;          // linear, times intensity
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform int uFogMode;       // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogParams;    // start, end, density
uniform vec3 uFogColor;     // sRGB
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;       // enabled, strength, texel size, softness (texels)
uniform float uShadowBias;

const vec2 POISSON[12] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

float ShadowVisibility() {
    if (uShadow.x < 0.5 || uSurface.w < 0.5) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float radius = uShadow.z * uShadow.w;
    float sum = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum += texture(uShadowMap, vec3(p.xy + POISSON[i] * radius, p.z - uShadowBias));
    }
    return sum / 12.0;
}

float FogAmount() {
    if (uFogMode == 1) return clamp((vViewDepth - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * vViewDepth);
    if (uFogMode == 3) { float f = uFogParams.z * vViewDepth; return 1.0 - exp(-f * f); }
    return 0.0;
}

// A soft shoulder instead of a hard clip, so bright pastel surfaces keep their hue.
vec3 SoftClip(vec3 c) {
    vec3 over = max(c - 0.75, 0.0);
    return min(c, 0.75) + over / (1.0 + over * 2.0);
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture == 1) base *= texture(uAlbedo, uWorldUv > 0.0 ? vWorld.xz * uWorldUv : vUv);
    float fog = FogAmount();
    if (uShading == 2) {
        float d = length(vUv - 0.5) * 2.0;
        float a = 1.0 - smoothstep(0.15, 1.0, d);
        fragColor = vec4(base.rgb, base.a * a * (1.0 - fog));
        return;
    }
    vec3 albedo = ToLinear(base.rgb);
    vec3 color = albedo;
    if (uShading == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = -uLightDir;
        vec3 v = normalize(uCameraPos - vWorld);
        float wrap = 0.25;
        float diffuse = clamp((dot(n, l) + wrap) / (1.0 + wrap), 0.0, 1.0);
        float visibility = ShadowVisibility();
        float direct = diffuse * mix(1.0, visibility, uShadow.y);
        vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
        vec3 h = normalize(l + v);
        float design = pow(max(dot(n, h), 0.0), uSurface.y) * uSurface.x * visibility;
        design *= smoothstep(0.0, 0.2, dot(n, l));
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uSurface.z;
        color = albedo * (hemi + uLightColor * direct) + uLightColor * design + uSky * rim;
    }
    color += ToLinear(uEmission);
    vec3 srgb = ToSrgb(SoftClip(color));
    srgb = mix(srgb, uFogColor, fog);
    fragColor = vec4(srgb, base.a);
}
)";

// Position and model matrix keep the locations they have in LIT_VERTEX, with the matrix filling 3
// to 6, so a vertex layout made for the lit program also fits this one. Depth is stored for the
// unshifted surface; the push along the normal by uNormalOffset happens on the lookup side, in
// LIT_VERTEX.
const char* const DEPTH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// The pipeline writes depth from gl_Position by itself, so this stage has nothing to compute and
// declares no colour output.
const char* const DEPTH_FRAGMENT = R"(#version 330 core
void main() {}
)";

// Line points are already in world space, so there is no model matrix, and location 1 holds the
// colour where the lit programs have the normal; the two vertex layouts cannot be swapped. The
// view looks down negative z, hence the minus sign: a point at view z = -5 gets a depth of 5,
// which the fog formulas need as a positive distance.
const char* const LINE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec4 vColor;
out float vViewDepth;
void main() {
    vColor = aColor;
    vViewDepth = -(uView * vec4(aPos, 1.0)).z;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The fog formulas repeat FogAmount in LIT_FRAGMENT and must change together with it, or lines and
// meshes at the same depth would fade differently. With linear fog from 10 to 30, a depth of 15
// gives (15 - 10) / 20 = 0.25. The 1e-4 floor avoids a division by zero when start and end are
// equal. The line colour is mixed with the sRGB fog colour without any conversion, and its alpha
// is left as it is.
const char* const LINE_FRAGMENT = R"(#version 330 core
in vec4 vColor;
in float vViewDepth;
out vec4 fragColor;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
void main() {
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((vViewDepth - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) fog = 1.0 - exp(-uFogParams.z * vViewDepth);
    if (uFogMode == 3) { float f = uFogParams.z * vViewDepth; fog = 1.0 - exp(-f * f); }
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// A full-viewport triangle with a vertical gradient and a faint vignette.
const char* const BACKGROUND_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// vUv runs from 0 to 1 over the visible part of the triangle, whose corners reach 2 outside it, so
// y = 0 is the bottom colour and y = 1 the top one. The vignette is strongest in the corners:
// there q is (0.5, 0.5), dot(q, q) is 0.5 and the colour is scaled by 0.94.
const char* const BACKGROUND_FRAGMENT = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uBottom;
void main() {
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
    vec2 q = vUv - 0.5;
    c *= 1.0 - 0.12 * dot(q, q);
    fragColor = vec4(c, 1.0);
}
)";

// Positions come in pixels with the origin at the bottom left; on a screen 1920 wide, x = 480
// becomes 480 / 1920 * 2 - 1 = -0.5. UiBatcher::Quad has already rotated and scaled aPos, while
// aLocal is scaled but not rotated, so the fragment shader can measure against an upright box.
// Half size, shape, second colour and fill are equal at all four corners of a quad and so arrive
// unchanged by interpolation.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aColor2;
layout(location = 6) in vec2 aUv;
layout(location = 7) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vShape;
out vec4 vColor;
out vec4 vColor2;
out vec2 vUv;
out vec4 vFill;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vColor = aColor;
    vColor2 = aColor2;
    vUv = aUv;
    vFill = aFill;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// RoundBox gives the distance to the outline in pixels, negative inside, so clamp(0.5 - d) makes
// an edge one pixel wide: 1 at d = -0.5, 0.5 on the outline, 0 at d = 0.5. With a border of 2, d =
// -1 shows the border colour and d = -3 the inner one. FillMask sweeps radially for methods above
// 2, starting at the bottom, right, top or left for origins 0 to 3. Text lays the glyph in red
// over the outline in green, then divides by the combined alpha because the blend multiplies by it
// again.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;   // corner radius, border width, blur, kind
in vec4 vColor;
in vec4 vColor2;  // border colour, or outline colour for text
in vec2 vUv;
in vec4 vFill;    // method, amount, origin, clockwise
out vec4 fragColor;
uniform sampler2D uTex;
const float PI = 3.14159265;

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Edge(float value, float amount) {
    float aa = max(fwidth(value), 1e-5);
    return clamp((amount - value) / aa + 0.5, 0.0, 1.0);
}

float FillMask() {
    int method = int(vFill.x + 0.5);
    if (method == 0) return 1.0;
    float amount = vFill.y;
    if (amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    int origin = int(vFill.z + 0.5);
    vec2 t = vLocal / max(2.0 * vHalf, vec2(1e-5)) + 0.5;
    if (method == 1) return Edge(origin == 0 ? t.x : 1.0 - t.x, amount);
    if (method == 2) return Edge(origin == 0 ? t.y : 1.0 - t.y, amount);
    float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
    float a = atan(vLocal.y, vLocal.x) - start;
    if (vFill.w > 0.5) a = -a;
    a = mod(a, 2.0 * PI) / (2.0 * PI);
    return a <= amount ? 1.0 : 0.0;
}

void main() {
    int kind = int(vShape.w + 0.5);
    float radius = vShape.x;
    float d = RoundBox(vLocal, vHalf, radius);
    float fill = FillMask();
    if (kind == 0) {
        float cover = clamp(0.5 - d, 0.0, 1.0);
        vec4 c = vColor;
        if (vShape.y > 0.0) c = mix(vColor2, vColor, clamp(0.5 - (d + vShape.y), 0.0, 1.0));
        fragColor = vec4(c.rgb, c.a * cover * fill);
    } else if (kind == 1) {
        float blur = max(vShape.z, 1.0);
        float a = 1.0 - smoothstep(-blur, blur, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
    } else if (kind == 2) {
        vec4 t = texture(uTex, vUv) * vColor;
        float cover = radius > 0.0 ? clamp(0.5 - d, 0.0, 1.0) : 1.0;
        fragColor = vec4(t.rgb, t.a * cover * fill);
    } else {
        vec4 t = texture(uTex, vUv);
        float fillA = t.r * vColor.a;
        float outA = t.g * vColor2.a * (1.0 - fillA);
        float a = fillA + outA;
        vec3 c = (vColor.rgb * fillA + vColor2.rgb * outA) / max(a, 1e-5);
        fragColor = vec4(c, a * fill);
    }
}
)";

}  // namespace engine::shaders
