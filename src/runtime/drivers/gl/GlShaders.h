#pragma once

// GLSL sources written to the common subset of GLSL 3.30 and GLSL ES 3.00; the renderer puts
// the version line (and ES precision) in front.
namespace ragshot::rt::glsl {

// Per vertex: ambient, highlight and fog, which vary slowly, folded into two colours, and the
// sun's cosine (linear across a face, so interpolating it is per-pixel lighting less the
// renormalising); per pixel: its clamp at the shadow line and the shadow map, which must stay
// sharp. Software GL pays for every varying and every pixel instruction, and runs both sides
// of a branch, so the shadowed variant is its own program (SHADOWS defined) and the per-item
// switches are arithmetic.
inline const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec3 iN0;
layout(location = 6) in vec3 iN1;
layout(location = 7) in vec3 iN2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec2 iFlags;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
out float vSun;
out vec4 vBase;
out vec3 vDirect;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uNormalBias;
out vec3 vShadow;
#endif
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iM0, p), dot(iM1, p), dot(iM2, p));
  vec3 n = normalize(vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal)));
  vSun = dot(n, uSunDir);
  vec3 amb = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  vec3 toEye = uCamPos - world;
  float dist = length(toEye);
  float gloss = iEmission.a;
  vec3 h = normalize(uSunDir + toEye / max(dist, 1e-4));
  float nh = max(dot(n, h), 0.0);
  float specular = pow(nh, mix(8.0, 64.0, gloss)) * gloss * 0.5;
  // Unlit shows the colour as it is; lit adds the sun in the fragment shader.
  float unlit = iFlags.y;
  vec3 base = mix(iColor.rgb * amb, iColor.rgb, unlit) + iEmission.rgb;
  vec3 direct = uSunColor * (iColor.rgb + vec3(specular)) * (1.0 - unlit);
  float fog = uFog.x > 0.5 ? clamp((dist - uFog.y) / (uFog.z - uFog.y), 0.0, 1.0) : 0.0;
  fog *= fog;
  // mix(base + direct * light, fogColour, fog), split so the pixel only multiplies and adds.
  vBase = vec4(mix(base, uFogColor, fog), iColor.a);
  vDirect = direct * (1.0 - fog);
#ifdef SHADOWS
  // Sampling the shadow map a little off the surface keeps lit faces from shadowing themselves.
  vec4 s = uLightViewProj * vec4(world + n * uNormalBias, 1.0);
  vShadow = s.xyz / s.w;
  // A surface that takes no shadow compares at the light's near plane, never behind a caster.
  vShadow.z *= iFlags.x;
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline const char* kLitFs = R"(
in float vSun;
in vec4 vBase;
in vec3 vDirect;
#ifdef SHADOWS
in vec3 vShadow;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;

void main() {
  float light = max(vSun, 0.0);
#ifdef SHADOWS
  // One comparison, filtered (soft, a 2 x 2 edge) or not (hard). The map's border texels are
  // kept empty, so whatever falls outside it reads as lit.
#ifdef WIDE_SOFT
  // Four filtered comparisons half a texel apart: a 3 x 3 texel tent, the softer edge.
  float t = 0.5 * uShadowTexel;
  float seen = 0.25 * (texture(uShadowMap, vShadow + vec3(-t, -t, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(t, -t, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(-t, t, 0.0)) +
                       texture(uShadowMap, vShadow + vec3(t, t, 0.0)));
#else
  float seen = texture(uShadowMap, vShadow);
#endif
  light *= 1.0 - uShadowStrength * (1.0 - seen);
#endif
  // Lighting adds up in linear light; the screen wants gamma (2.0: a square root is cheap).
  fragColor = vec4(sqrt(max(vBase.rgb + vDirect * light, vec3(0.0))), vBase.a);
}
)";

// Shadow casters come already in world space, all in one buffer: one draw, no instancing.
inline const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

inline const char* kDepthFs = R"(
void main() {}
)";

// The sky: one triangle over the screen reading the gradient worked out at the corners of a
// coarse grid (texel centres at the corners, so filtering blends between them).
inline const char* kSkyVs = R"(
uniform vec2 uGrid;
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = ((p * 0.5 + 0.5) * uGrid + 0.5) / (uGrid + 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFs = R"(
in vec2 vUv;
uniform sampler2D uSky;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSky, vUv).rgb, 1.0); }
)";

inline const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 w = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
  vUv = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

inline const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = dot(vUv, vUv);
  if (r > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

inline const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uFlipY;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec2 p = aPos / uScreen * 2.0 - 1.0;
  if (uFlipY > 0.5) p.y = -p.y;
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// ONE_TEXTURE (the overlay's atlas, which holds solid white too): one lookup and no branches,
// which software GL would run both sides of for every pixel.
inline const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
#ifdef ONE_TEXTURE
void main() { fragColor = vColor * texture(uTex, vUv); }
#else
uniform int uMode;
void main() {
  vec4 t = vec4(1.0);
  if (uMode == 1) t = texture(uTex, vUv);
  else if (uMode == 2) t = vec4(1.0, 1.0, 1.0, texture(uTex, vUv).r);
  fragColor = vColor * t;
}
#endif
)";

}  // namespace ragshot::rt::glsl
