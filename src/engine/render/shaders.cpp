/*
 * GLSL sources for the lit objects, the shadow depth pass, the sky and the particles. They hold no
 * version line, so one must be put in front before compiling. litVertex and depthVertex share the
 * position and model matrix locations, the matrix filling 2 to 5, and must get the same uLight,
 * since litFragment compares its own light-space depth with what the depth pass stored.
 */
#include "engine/render/shaders.h"

namespace bf::render::shaders {

// Example for the normal: under scale (2, 1, 1), (1, 1, 0) is divided to (0.25, 1, 0) and
// multiplied to (0.5, 1, 0), perpendicular to the stretched surface. No axis scale may be zero.
// The light position is moved along the normal to keep a surface from shadowing itself.
const char* const litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLight;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // For rotation times scale, dividing by the squared axis scales gives the
    // inverse transpose without inverting a matrix per vertex.
    mat3 m = mat3(aModel);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / s2));
    vWorld = world.xyz;
    vNormal = n;
    vLight = uLight * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Colours are squared on entry and rooted on exit, so an unlit 0.5 would pass through unchanged.
// Sun visibility averages four depth comparisons, and points beyond the map's sides count as lit.
// Pattern 1 darkens alternate squares 2 units wide: x 3, z 1 is cell (1, 0), an odd sum, giving
// 0.82.
const char* const litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
uniform vec4 uColour;
uniform float uSpecular;
uniform float uShininess;
uniform int uPattern;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColour;

float sunVisibility() {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    p.z = min(p.z, 1.0);  // past the casters' box: behind every one of them
    float d = uShadowTexel;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z))
            + texture(uShadowMap, vec3(p.xy + vec2( d, -d), p.z))
            + texture(uShadowMap, vec3(p.xy + vec2(-d,  d), p.z))
            + texture(uShadowMap, vec3(p.xy + vec2( d,  d), p.z));
    return s * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = uColour.rgb * uColour.rgb;  // lighting in linear terms, gamma 2 near enough
    if (uPattern == 1) {
        vec2 cell = floor(vWorld.xz * 0.5);
        base *= mod(cell.x + cell.y, 2.0) < 1.0 ? 1.0 : 0.82;
    }
    float lit = max(dot(n, uSunDirection), 0.0) * sunVisibility();
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - vWorld);
    vec3 halfway = normalize(toEye + uSunDirection);
    float highlight = pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular * lit;
    vec3 c = base * (ambient + uSunColour * lit) + uSunColour * highlight;
    float fog = exp(-length(uEye - vWorld) * uFogDensity);
    c = mix(uFogColour * uFogColour, c, fog);
    fragColour = vec4(sqrt(c), uColour.a);
}
)";

// Leaves out litVertex's normal offset: casters are stored where they are and only the receiving
// point is moved.
const char* const depthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLight;
void main() { gl_Position = uLight * (aModel * vec4(aPosition, 1.0)); }
)";

// The colour is a constant; depth comes from the rasteriser.
const char* const depthFragment = R"(
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// One triangle over the screen; the colour comes from the view direction.
const char* const skyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// uTan scales screen position to ray slope, so it needs the tangents of the half view angles.
// Below the horizon the blend starts at d.y -0.1, is half done at -0.3 and ends at -0.5.
const char* const skyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTan;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDirection;
layout(location = 0) out vec4 fragColour;
void main() {
    vec3 d = normalize(uForward + uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y);
    // Just below the horizon the sky keeps the horizon's colour, which is
    // the fog's: where the ground ends at the far clip nothing changes.
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uBelow, smoothstep(0.1, 0.5, -d.y));
    float sun = max(dot(d, uSunDirection), 0.0);
    c += vec3(1.0, 0.9, 0.7) * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColour = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// The size in w is the full width for corners at -1 and 1, hence the half.
const char* const particleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 p = aPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aPositionSize.w * 0.5);
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Alpha fades from radius 0.5 to 1, with half left at 0.75, which makes the quad a soft disc.
// Nearly clear fragments are discarded and write nothing.
const char* const particleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
layout(location = 0) out vec4 fragColour;
void main() {
    float r = length(vCorner);
    float a = vColour.a * (1.0 - smoothstep(0.5, 1.0, r));
    if (a <= 0.003) discard;
    fragColour = vec4(vColour.rgb, a);
}
)";

}  // namespace bf::render::shaders
