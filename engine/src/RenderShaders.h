/*
 * Holds the shader programs as string constants, to be compiled at run time. Inputs have fixed
 * locations, so the vertex buffers must follow the same numbering, and the outputs of a vertex
 * stage must match the inputs of its fragment stage by name and type. Uniforms are found by name,
 * so renaming one here also means changing the code that sets it.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs:
//   Scene      instanced primitives: flat shading from screen derivatives, sun with a shadow map,
//              sky-and-ground ambient, voxel face outlines, checked tiles on upward faces, distance fog
//   Shadow     the same vertices, depth only, seen from the sun
//   Sky        one full-screen triangle with a gradient from the horizon to the zenith
//   WorldText  distance-field glyphs in the world, with a dark outline
//   Ui         screen-space triangles: sprites from the sprite atlas, text from the font atlas
namespace engine {

class RenderShaders {
public:
    // Locations 2 to 7 follow the field order of RenderInstance: four matrix columns, colour,
    // parameters. For a capsule with k = 0.5, a vertex at y 0.5 with w 1 stays at 0.5 (0.25 +
    // 0.25), while one at y 0 with w 1 rises to 0.25. Vertices with w 0 keep their y, and k = 1
    // changes nothing.
    static constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aFace;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vWorld;
out vec2 vFace;
out vec4 vColor;
out float vOutline;
out vec2 vTile;
out vec4 vLightPosition;
void main() {
    // Capsule ends (w = +-1) keep their round shape: they move along Y instead of stretching.
    float k = iParams.x;
    vec3 p = aPosition.xyz;
    p.y = p.y * mix(1.0, k, abs(aPosition.w)) + aPosition.w * (0.5 - 0.5 * k);
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(p, 1.0);
    vWorld = world.xyz;
    vFace = aFace;
    vColor = iColor;
    vOutline = iParams.y;
    vTile = iParams.zw;
    vLightPosition = uLight * world;
    gl_Position = uViewProjection * world;
}
)";

    // The normal is turned towards the eye, so its sign does not depend on triangle winding.
    // Points outside the shadow map count as lit, and full shadow still leaves 35% of the sun.
    // Dividing by fwidth turns the distance to a face edge into pixels: the outline is full up to
    // 0.6 pixels and gone at 1.6. The test for a positive tile size also keeps Checker from
    // dividing by zero. Fog changes the colour but not the alpha.
    static constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vFace;
in vec4 vColor;
in float vOutline;
in vec2 vTile;
in vec4 vLightPosition;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Lit() {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
    return s * 0.25;
}
// 1 on every other square of a checkerboard of squares `tile` wide in world X and Z, 0 on the others,
// box-filtered over the pixel's footprint so that far tiles blend to grey instead of shimmering.
float Checker(float tile) {
    vec2 q = vWorld.xz / tile;
    vec2 w = max(fwidth(q), vec2(1e-4));
    vec2 i = 2.0 * (abs(fract((q - 0.5 * w) * 0.5) - 0.5) - abs(fract((q + 0.5 * w) * 0.5) - 0.5)) / w;
    return 0.5 - 0.5 * i.x * i.y;
}
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uCameraPosition - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    float sun = max(dot(n, uToLight), 0.0);
    if (sun > 0.0) sun *= mix(0.35, 1.0, Lit());
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + uSunColor * sun);
    vec2 edge = min(vFace, 1.0 - vFace) / max(fwidth(vFace), vec2(1e-5));
    float line = 1.0 - clamp(min(edge.x, edge.y) - 0.6, 0.0, 1.0);
    color *= 1.0 - 0.3 * line * vOutline;
    if (vTile.x > 0.0 && n.y > 0.7) color *= 1.0 - vTile.y * Checker(vTile.x);
    float fog = smoothstep(uFog.x, uFog.y, length(toEye));
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

    // The body is empty because depth is written without any help from the fragment stage, and
    // there is no colour output.
    static constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

    // Needs no vertex buffer: a draw of three vertices gives the corners (-1,-1), (3,-1) and
    // (-1,3) from gl_VertexID. Subtracting the near point from the far one leaves a pure
    // direction. The depth comes out as exactly 1, so over a buffer cleared to 1 the depth test
    // must accept equal values.
    static constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    // One triangle over the whole screen at the far plane: drawn after the opaque primitives, it
    // shades only the pixels they left empty. Directions interpolate exactly across it.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

    // The ray is normalized per pixel because interpolation does not keep its length. The square
    // root makes the colour change fastest near the horizon; the zenith colour is reached at y =
    // 0.625 (1 / 1.6) and the depth colour at about y = -0.71.
    static constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uHorizonColor;
uniform vec3 uZenithColor;
uniform vec3 uDepthColor;
out vec4 fragColor;
void main() {
    float y = normalize(vRay).y;
    vec3 above = mix(uHorizonColor, uZenithColor, sqrt(clamp(y * 1.6, 0.0, 1.0)));
    vec3 below = mix(uHorizonColor, uDepthColor, sqrt(clamp(-y * 1.4, 0.0, 1.0)));
    fragColor = vec4(y >= 0.0 ? above : below, 1.0);
}
)";

    // There is no model matrix here, so glyph corners must already be in world space when they
    // enter the buffer.
    static constexpr const char* kWorldTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

    // The glyph's edge lies at a distance value of 0.5 and the outline reaches out to 0.34. The
    // blend width follows fwidth, so edges stay smooth at any viewing distance, with a small floor
    // so that smoothstep never gets two equal limits. Nearly clear pixels are discarded, so the
    // empty parts of a quad write neither colour nor depth.
    static constexpr const char* kWorldTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outline = smoothstep(0.34 - w, 0.34 + w, d);
    float alpha = max(fill, outline * 0.85) * vColor.a;
    if (alpha < 0.01) discard;
    fragColor = vec4(mix(vec3(0.08, 0.07, 0.1), vColor.rgb, fill), alpha);
}
)";

    // Maps pixels to clip space with the origin at the bottom left: on an 800 by 600 screen, (0,
    // 0) becomes (-1, -1) and (400, 300) becomes (0, 0).
    static constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

    // Mode 0 draws a sprite, 1 plain text and 2 outlined text. The mode arrives as an interpolated
    // float, hence the comparisons halfway between the values; all three corners of a triangle
    // must carry the same mode.
    static constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    if (vMode < 0.5) {
        fragColor = texture(uSprites, vUv) * vColor;
        return;
    }
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    if (vMode < 1.5) {
        fragColor = vec4(vColor.rgb, vColor.a * fill);
        return;
    }
    float outline = smoothstep(0.34 - w, 0.34 + w, d);
    fragColor = vec4(mix(vec3(0.05), vColor.rgb, fill), vColor.a * max(fill, outline * 0.7));
}
)";
};

}  // namespace engine
