#pragma once

// GLSL sources written to the common subset of GLSL 3.30 and GLSL ES 3.00; the renderer puts
// the version line (and ES precision) in front.
namespace ragshot::rt::glsl {

// Per vertex: ambient, highlight and fog, which vary slowly; per pixel: the sun and its
// shadow, which must stay sharp. Software GL pays for every pixel instruction.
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
uniform mat4 uLightViewProj;
uniform float uNormalBias;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uFog;
out vec3 vNormal;
out vec4 vColor;
out vec3 vBase;
out vec3 vSpec;
out float vFog;
out float vShadowed;
out vec3 vShadow;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iM0, p), dot(iM1, p), dot(iM2, p));
  vec3 n = normalize(vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal)));
  vNormal = n;
  vColor = iColor;
  vShadowed = iFlags.x;
  vec3 amb = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  vec3 toEye = uCamPos - world;
  float dist = length(toEye);
  float gloss = iEmission.a;
  vec3 h = normalize(uSunDir + toEye / max(dist, 1e-4));
  float nh = max(dot(n, h), 0.0);
  float spec = pow(nh, mix(8.0, 64.0, gloss)) * gloss * 0.5;
  if (iFlags.y > 0.5) {
    vBase = iColor.rgb + iEmission.rgb;  // unlit: the colour as it is
    vSpec = vec3(0.0);
    vColor.rgb = vec3(0.0);
  } else {
    vBase = iColor.rgb * amb + iEmission.rgb;
    vSpec = uSunColor * spec;
  }
  vFog = uFog.x > 0.5 ? clamp((dist - uFog.y) / (uFog.z - uFog.y), 0.0, 1.0) : 0.0;
  vFog *= vFog;
  // Sampling the shadow map a little off the surface keeps lit faces from shadowing themselves.
  vec4 s = uLightViewProj * vec4(world + n * uNormalBias, 1.0);
  vShadow = s.xyz / s.w;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline const char* kLitFs = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vBase;
in vec3 vSpec;
in float vFog;
in float vShadowed;
in vec3 vShadow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
out vec4 fragColor;

float ShadowAt(vec3 c) {
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  // One comparison, filtered (soft, a 2 x 2 edge) or not (hard): software GL pays for every
  // lookup.
  return texture(uShadowMap, c);
}

void main() {
  float ndl = max(dot(normalize(vNormal), uSunDir), 0.0);
  float sh = 1.0;
  if (uShadowOn > 0.5 && vShadowed > 0.5 && ndl > 0.0)
    sh = mix(1.0, ShadowAt(vShadow), uShadowStrength);
  vec3 col = vBase + (vColor.rgb * uSunColor * ndl + vSpec * ndl) * sh;
  col = mix(col, uFogColor, vFog);
  // Lighting adds up in linear light; the screen wants gamma (2.0: a square root is cheap).
  fragColor = vec4(sqrt(max(col, vec3(0.0))), vColor.a);
}
)";

inline const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
uniform mat4 uViewProj;
void main() {
  vec4 p = vec4(aPos, 1.0);
  gl_Position = uViewProj * vec4(dot(iM0, p), dot(iM1, p), dot(iM2, p), 1.0);
}
)";

inline const char* kDepthFs = R"(
void main() {}
)";

inline const char* kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  // Linear across the screen, so the fragment shader only normalises it.
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFs = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunOn;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  float y = dir.y;
  vec3 col = y >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.45, pow(y, 0.7)))
                      : mix(uHorizon, uBottom, smoothstep(0.0, 0.2, -y));
  float s = max(dot(dir, uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  col += uSunColor * (s16 * s8 * 0.18) * uSunOn;
  fragColor = vec4(col, 1.0);
}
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

inline const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
  vec4 t = vec4(1.0);
  if (uMode == 1) t = texture(uTex, vUv);
  else if (uMode == 2) t = vec4(1.0, 1.0, 1.0, texture(uTex, vUv).r);
  fragColor = vColor * t;
}
)";

}  // namespace ragshot::rt::glsl
