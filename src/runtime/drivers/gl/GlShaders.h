#pragma once

// GLSL sources written to the common subset of GLSL 3.30 and GLSL ES 3.00; the renderer puts
// the version line (and ES precision) in front.
namespace ragshot::rt::glsl {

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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec2 vFlags;
out vec3 vShadow;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iM0, p), dot(iM1, p), dot(iM2, p));
  vec3 n = normalize(vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal)));
  vWorld = world;
  vNormal = n;
  vColor = iColor;
  vEmission = iEmission;
  vFlags = iFlags;
  // Sampling the shadow map a little off the surface keeps lit faces from shadowing themselves.
  vec4 s = uLightViewProj * vec4(world + n * uNormalBias, 1.0);
  vShadow = s.xyz / s.w;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec2 vFlags;
in vec3 vShadow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform float uSoft;
uniform vec2 uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;

float ShadowAt(vec3 c) {
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  if (uSoft < 0.5) return texture(uShadowMap, c);
  // Four bilinear comparisons: a soft edge about three texels wide.
  vec2 o = uShadowTexel * 0.9;
  float s = texture(uShadowMap, vec3(c.xy + vec2(-o.x, -o.y), c.z));
  s += texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), c.z));
  s += texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), c.z));
  s += texture(uShadowMap, vec3(c.xy + vec2(o.x, o.y), c.z));
  return s * 0.25;
}

void main() {
  vec3 albedo = vColor.rgb;
  vec3 col;
  if (vFlags.y > 0.5) {
    col = albedo + vEmission.rgb;
  } else {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uSunDir), 0.0);
    float sh = 1.0;
    if (uShadowOn > 0.5 && vFlags.x > 0.5 && ndl > 0.0)
      sh = mix(1.0, ShadowAt(vShadow), uShadowStrength);
    vec3 amb = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
    vec3 v = normalize(uCamPos - vWorld);
    vec3 h = normalize(uSunDir + v);
    float gloss = vEmission.a;
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.5;
    col = albedo * (amb + uSunColor * (ndl * sh)) + uSunColor * (spec * sh * ndl) + vEmission.rgb;
  }
  if (uFog.x > 0.5) {
    float f = clamp((length(uCamPos - vWorld) - uFog.y) / (uFog.z - uFog.y), 0.0, 1.0);
    col = mix(col, uFogColor, f * f);
  }
  fragColor = vec4(pow(max(col, vec3(0.0)), vec3(1.0 / 2.2)), vColor.a);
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
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline const char* kSkyVs = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunOn;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float y = dir.y;
  vec3 col = y >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.45, pow(y, 0.7)))
                       : mix(uHorizon, uBottom, smoothstep(0.0, 0.2, -y));
  float s = max(dot(dir, uSunDir), 0.0);
  col += uSunColor * (pow(s, 900.0) * 0.9 + pow(s, 24.0) * 0.18) * uSunOn;
  // A little noise hides banding in the gradient.
  float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  fragColor = vec4(col + (n - 0.5) / 255.0, 1.0);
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
