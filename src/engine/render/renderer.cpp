/*
 * Draws a scene with OpenGL. beginFrame passes the drawable size to the active cameras and has to
 * come before render, which gathers the scene, builds and uploads a draw list per camera, and runs
 * the shadow, mesh, sky, glass and particle passes into an off-screen target before copying it to
 * the window. Impl owns the GL objects and keeps its lists between frames to reuse their storage.
 * The passes share GL state, so they depend on their order and on what the one before leaves set.
 * A GL context must be current throughout.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/platform/quality.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_program.h"
#include "engine/render/materials.h"
#include "engine/render/shaders.h"

namespace bf::render {
namespace {

// Plain GL names with no destructor, so copies are harmless and release() must be called before an
// entry is erased. The weak pointer doesn't keep the mesh alive; it tells whether the buffers
// still belong to it.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

void setCameraSizes(GameObject& o, float w, float h) {
    // Pooled objects wait inactive by the ten thousand; their cameras don't draw.
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* cam = dynamic_cast<Camera*>(c.get())) {
            cam->pixelWidth = w;
            cam->pixelHeight = h;
        }
    for (auto& ch : o.children()) setCameraSizes(*ch, w, h);
}

// Normals from the triangles when a mesh brings none.
std::vector<Vec3> vertexNormals(const Mesh& m) {
    if (m.normals.size() == m.vertices.size()) return m.normals;
    std::vector<Vec3> n(m.vertices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        // Left at its full length, twice the triangle's area, so large faces weigh more in the
        // average at a shared vertex.
        Vec3 f = cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) n[m.indices[i + k]] += f;
    }
    // A vertex in no triangle, or with faces that cancel out, has no direction to normalise; it
    // gets up.
    for (auto& v : n) v = v.lengthSquared() > 0 ? normalize(v) : Vec3::up();
    return n;
}

void uniformVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
// Not transposed: Mat4 already stores columns first, as GL reads them.
void uniformMat4(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]); }

// Orthographic light matrix around a box, its centre snapped to whole texels so
// shadows of still objects don't crawl when the box changes.
Mat4 lightMatrix(Vec3 sunDirection, Vec3 lo, Vec3 hi, int mapSize) {
    // Half the box's diagonal fits it at any rotation. Rounding up to a whole unit keeps the texel
    // size steady under small changes: 19.2 and 19.7 both give 20, which on a 2000-texel map is
    // 0.02 per texel.
    float radius = std::ceil(std::max((hi - lo).length() * 0.5f, 1.0f));
    // An up vector nearly parallel to the view direction gives no usable rotation, so a sun almost
    // overhead switches to forward.
    Quat rot = Quat::lookRotation(-sunDirection, std::fabs(sunDirection.y) > 0.99f ? Vec3::forward() : Vec3::up());
    Vec3 centre = (lo + hi) * 0.5f;
    // Snapping is done in the light's frame, where x and y run along the map's texels; z needs
    // none.
    Vec3 local = rot.inverse() * centre;
    float texel = 2 * radius / float(mapSize);
    local = {std::floor(local.x / texel) * texel, std::floor(local.y / texel) * texel, local.z};
    // The light sits one radius towards the sun from the centre, so depths run from 0 to twice the
    // radius. The matrix below scales them by 1 / radius and subtracts 1: with radius 20, depths
    // 0, 20 and 40 become -1, 0 and 1.
    Vec3 eye = rot * local + sunDirection * radius;
    Mat4 view = Mat4::trs(eye, rot, Vec3::one()).inverse();
    Mat4 ortho;
    ortho.m[0][0] = 1 / radius;
    ortho.m[1][1] = 1 / radius;
    ortho.m[2][2] = 1 / radius;
    ortho.m[3][2] = -1;
    return ortho * view;
}

}  // namespace

// GL objects are made in the constructor or on first need and freed by the destructor, so both
// want the context current.
struct Renderer::Impl {
    int width, height;
    Lighting lighting;
    RenderStats stats;
    int maxSamples = 0;

    GLuint lit = 0, depth = 0, sky = 0, particle = 0;
    struct {
        GLint viewProjection, light, normalOffset, colour, specular, shininess, pattern, eye, sunDirection,
            sunColour, skyAmbient, groundAmbient, fogColour, fogDensity, shadows, shadowTexel, shadowMap;
    } u{};
    GLint depthLight = -1;
    struct {
        GLint forward, right, up, tan, zenith, horizon, below, sunDirection;
    } us{};
    GLint upViewProjection = -1, upRight = -1, upUp = -1;

    // Keyed by address, which a later mesh can reuse; gpuMesh checks the weak pointer to notice.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    GLuint instanceVbo = 0;
    // For the sky, which reads no vertex attributes; a core context still wants a vertex array
    // bound to draw.
    GLuint emptyVao = 0;
    GLuint particleVao = 0, quadVbo = 0, particleVbo = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    GLuint sceneFbo = 0, colourRb = 0, depthRb = 0;
    GLuint resolveFbo = 0, resolveRb = 0;  // ES only resolves samples into the same format
    int fbWidth = 0, fbHeight = 0, fbSamples = -1;

    SceneItems items;
    DrawList list;
    std::vector<float> particleData;

    Impl(int w, int h) : width(w), height(h) {
        lit = buildProgram("lit", shaders::litVertex, shaders::litFragment);
        depth = buildProgram("depth", shaders::depthVertex, shaders::depthFragment);
        sky = buildProgram("sky", shaders::skyVertex, shaders::skyFragment);
        particle = buildProgram("particle", shaders::particleVertex, shaders::particleFragment);
        // Filled by position, so the order here must match the fields of u; they are all GLint,
        // and a swapped pair would still compile.
        u = {uniform(lit, "uViewProjection"), uniform(lit, "uLight"),        uniform(lit, "uNormalOffset"),
             uniform(lit, "uColour"),         uniform(lit, "uSpecular"),     uniform(lit, "uShininess"),
             uniform(lit, "uPattern"),        uniform(lit, "uEye"),          uniform(lit, "uSunDirection"),
             uniform(lit, "uSunColour"),      uniform(lit, "uSkyAmbient"),   uniform(lit, "uGroundAmbient"),
             uniform(lit, "uFogColour"),      uniform(lit, "uFogDensity"),   uniform(lit, "uShadows"),
             uniform(lit, "uShadowTexel"),    uniform(lit, "uShadowMap")};
        depthLight = uniform(depth, "uLight");
        us = {uniform(sky, "uForward"), uniform(sky, "uRight"),   uniform(sky, "uUp"),    uniform(sky, "uTan"),
              uniform(sky, "uZenith"),  uniform(sky, "uHorizon"), uniform(sky, "uBelow"), uniform(sky, "uSunDirection")};
        upViewProjection = uniform(particle, "uViewProjection");
        upRight = uniform(particle, "uRight");
        upUp = uniform(particle, "uUp");

        glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &emptyVao);

        const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &quadVbo);
        glGenBuffers(1, &particleVbo);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        // Attributes 1 and 2 split the eight floats that particlePass writes per particle:
        // position and size at byte 0, colour at byte 16. The divisor advances them once per
        // instance rather than per corner.
        for (GLuint a = 1; a <= 2; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                  reinterpret_cast<const void*>(uintptr_t((a - 1) * 4 * sizeof(float))));
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);

        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    }

    ~Impl() {
        for (auto& [k, m] : meshes) release(m);
        glDeleteProgram(lit);
        glDeleteProgram(depth);
        glDeleteProgram(sky);
        glDeleteProgram(particle);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &quadVbo);
        glDeleteBuffers(1, &particleVbo);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &particleVao);
        // Size 0 means no shadow map, so this frees the texture and framebuffer.
        setShadowSize(0);
        deleteSceneTarget();
    }

    static void release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    // Uploaded once per shared mesh; dropped when the last holder lets go.
    GpuMesh& gpuMesh(const Batch& b) {
        auto it = meshes.find(b.mesh);
        if (it != meshes.end()) {
            if (it->second.source.lock() == b.keep) return it->second;
            release(it->second);  // a new mesh at a freed address
            meshes.erase(it);
        }
        const Mesh& m = *b.mesh;
        GpuMesh g;
        g.source = b.keep;
        std::vector<Vec3> normals = vertexNormals(m);
        std::vector<float> data;
        data.reserve(m.vertices.size() * 6);
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            Vec3 p = m.vertices[i], n = normals[i];
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(shaders::kPosition);
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        // The index buffer binding belongs to the vertex array, so it has to be made while g.vao
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                     GL_STATIC_DRAW);
        // A matrix takes four attribute slots, one per column. Their pointers are left to
        // drawBatch, as the offset differs from batch to batch.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(shaders::kModel + c);
            glVertexAttribDivisor(shaders::kModel + c, 1);
        }
        glBindVertexArray(0);
        g.indexCount = GLsizei(m.indices.size());
        return meshes[b.mesh] = g;
    }

    // Runs at the end of render. The lists hold shared pointers, so a mesh still in them counts as
    // alive, and its buffers go once the lists have been rebuilt without it.
    void dropExpiredMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // A change of size frees the old objects first. render reads shadowSize to decide whether
    // there are shadows at all. Building leaves framebuffer 0 bound, so render binds its own
    // target afterwards.
    void setShadowSize(int size) {
        if (size == shadowSize) return;
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        shadowFbo = shadowTexture = 0;
        shadowSize = size;
        if (size <= 0) return;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a texture read compare against the stored depth and return the result, as
        // sampler2DShadow expects; with linear filtering neighbouring results can be blended.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // Depth only: with no colour attachment, drawing and reading colour are switched off,
        // which desktop GL may need for completeness.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Falls back to no shadows: the nested call frees both objects and sets shadowSize to 0.
        if (!complete) setShadowSize(0);
    }

    void deleteSceneTarget() {
        if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
        if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
        for (GLuint* rb : {&colourRb, &depthRb, &resolveRb})
            if (*rb) glDeleteRenderbuffers(1, rb);
        sceneFbo = colourRb = depthRb = resolveFbo = resolveRb = 0;
    }

    // The scene is drawn off screen (multisampled when asked) and copied to the window.
    void ensureSceneTarget(int samples) {
        // A request of 8 where the driver allows 4 becomes 4, and 0 gives a single-sampled buffer.
        // Comparing the clamped value below avoids a rebuild each frame.
        samples = std::clamp(samples, 0, maxSamples);
        if (sceneFbo && fbWidth == width && fbHeight == height && fbSamples == samples) return;
        deleteSceneTarget();
        fbWidth = width;
        fbHeight = height;
        fbSamples = samples;
        glGenRenderbuffers(1, &colourRb);
        glBindRenderbuffer(GL_RENDERBUFFER, colourRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Desktop GL resolves straight into the window, so the extra step is for multisampled ES
        // targets.
        if (complete && samples > 0 && contextIsEs()) {
            glGenRenderbuffers(1, &resolveRb);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveRb);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glGenFramebuffers(1, &resolveFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb);
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) deleteSceneTarget();  // then straight into the window
    }

    void uploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        auto bytes = GLsizeiptr(list.instances.size() * sizeof(Mat4));
        // Passing null first gives the buffer fresh storage, so the driver needn't wait for draws
        // still reading the previous matrices.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.instances.data());
    }

    void drawBatch(const Batch& b) {
        GpuMesh& g = gpuMesh(b);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The batch's start goes into the attribute offset, since GL 3.3 and ES 3.0 have no
        // instanced draw with a base instance. With 64-byte matrices, first = 10 puts column 1 at
        // byte 10 * 64 + 16 = 656.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(shaders::kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<const void*>(uintptr_t(b.first * sizeof(Mat4) + c * 16)));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        ++stats.drawCalls;
        // Widened before multiplying, as triangles times instances can pass the int range.
        stats.triangles += (long long)(g.indexCount / 3) * (long long)b.count;
    }

    Mat4 shadowPass() {
        Mat4 light = lightMatrix(lighting.sunDirection, list.castersMin, list.castersMax, shadowSize);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        // glClear leaves the depth buffer alone while depth writes are masked, so this comes
        // first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);  // thin slabs cast from both sides
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, more on steep faces, to keep lit
        // surfaces from shadowing themselves.
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(depth);
        uniformMat4(depthLight, light);
        // drawBatch counts these as ordinary draw calls too, so the shadow figure is a part of
        // drawCalls.
        int before = stats.drawCalls;
        for (const Batch& b : list.opaque) drawBatch(b);
        stats.shadowDrawCalls += stats.drawCalls - before;
        glDisable(GL_POLYGON_OFFSET_FILL);
        return light;
    }

    void skyPass(const View& v) {
        glEnable(GL_DEPTH_TEST);
        // The cleared depth is 1, and a fragment at exactly that depth passes with LEQUAL but not
        // with LESS.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky);
        uniformVec3(us.forward, v.forward);
        uniformVec3(us.right, v.right);
        uniformVec3(us.up, v.up);
        // Half extents of the view at distance 1: a 90 degree field of view at aspect 1.5 gives
        // 1.5 and 1.
        glUniform2f(us.tan, v.tanHalfFovY * v.aspect, v.tanHalfFovY);
        uniformVec3(us.zenith, lighting.zenith);
        uniformVec3(us.horizon, lighting.horizon);
        uniformVec3(us.below, lighting.below);
        uniformVec3(us.sunDirection, lighting.sunDirection);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        // Puts back what meshPasses set, as its glass batches are drawn next.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Expects shadows to be true only when shadowPass has filled light and the shadow map; render
    // carries both from the first camera to the later ones.
    void meshPasses(const View& v, const Mat4& viewProjection, const Mat4& light, bool shadows, bool withSky) {
        glUseProgram(lit);
        uniformMat4(u.viewProjection, viewProjection);
        uniformMat4(u.light, light);
        float worldTexel = shadows ? 2.0f / (light.m[0][0] * float(shadowSize)) : 0.0f;
        glUniform1f(u.normalOffset, worldTexel * 1.5f);
        uniformVec3(u.eye, v.position);
        uniformVec3(u.sunDirection, lighting.sunDirection);
        uniformVec3(u.sunColour, lighting.sunColour);
        uniformVec3(u.skyAmbient, lighting.skyAmbient);
        uniformVec3(u.groundAmbient, lighting.groundAmbient);
        uniformVec3(u.fogColour, lighting.horizon);
        glUniform1f(u.fogDensity, lighting.fogDensity);
        glUniform1i(u.shadows, shadows ? 1 : 0);
        glUniform1f(u.shadowTexel, shadows ? 0.75f / float(shadowSize) : 0.0f);
        glUniform1i(u.shadowMap, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture : 0);

        auto setMaterial = [&](int index) {
            const Material& m = material(index);
            glUniform4f(u.colour, m.colour.r, m.colour.g, m.colour.b, m.colour.a);
            glUniform1f(u.specular, m.specular);
            glUniform1f(u.shininess, m.shininess);
            glUniform1i(u.pattern, m.pattern == Pattern::Checker ? 1 : 0);
        };

        // Front faces wind clockwise on screen (see makeBoxMesh).
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        // shadowPass and particlePass leave culling off, so it is switched on again here.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        for (const Batch& b : list.opaque) {
            setMaterial(b.material);
            drawBatch(b);
        }
        // The sky after the solids: the depth test leaves it only the uncovered pixels.
        if (withSky) skyPass(v);
        // skyPass switched programs. The lit uniforms stay with their program and needn't be set
        // again.
        glUseProgram(lit);
        if (!list.transparent.empty()) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so an opaque target stays opaque: glass at 0.35 over 1
            // gives 0.35 + 0.65 = 1, where the colour factors would give 0.7725.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Depth is still tested against the solids but not written, so a pane doesn't hide
            // glass or particles drawn after it.
            glDepthMask(GL_FALSE);
            for (const Batch& b : list.transparent) {
                setMaterial(b.material);
                drawBatch(b);
            }
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
    }

    void particlePass(const View& v, const Mat4& viewProjection) {
        if (items.particles.empty()) return;
        // Sorted in place again for each camera, as blending needs the farthest first from this
        // one's eye.
        sortBackToFront(items.particles, v.position, v.forward);
        particleData.clear();
        particleData.reserve(items.particles.size() * 8);
        for (const ParticleDraw& p : items.particles)
            particleData.insert(particleData.end(), {p.position.x, p.position.y, p.position.z, p.size, p.colour.r,
                                                     p.colour.g, p.colour.b, p.colour.a});
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        auto bytes = GLsizeiptr(particleData.size() * sizeof(float));
        glBufferData(GL_ARRAY_BUFFER, bytes, particleData.data(), GL_STREAM_DRAW);
        glUseProgram(particle);
        uniformMat4(upViewProjection, viewProjection);
        uniformVec3(upRight, v.right);
        uniformVec3(upUp, v.up);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(particleVao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(items.particles.size()));
        ++stats.drawCalls;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    void render(Scene& scene) {
        auto start = std::chrono::steady_clock::now();
        platform::QualityLevel q;
        if (auto* quality = scene.service<platform::Quality>()) q = quality->settings();
        else q = platform::defaultQualityLevels()[platform::kDefaultQualityLevel];
        stats = {};
        // Both calls may settle for less than asked, so the figures below are taken from what was
        // made. They also change the framebuffer binding, hence the bind after gathering.
        setShadowSize(q.shadowMapSize);
        ensureSceneTarget(q.msaaSamples);
        stats.shadowMapSize = shadowSize;
        stats.msaaSamples = sceneFbo ? fbSamples : 0;

        gatherScene(scene, items);
        stats.cameras = int(items.cameras.size());
        stats.particles = int(items.particles.size());
        // When no off-screen target could be made this is 0, the window itself.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        if (items.cameras.empty()) {
            glClearColor(0.05f, 0.05f, 0.06f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        Mat4 light;
        bool shadows = false;
        for (size_t i = 0; i < items.cameras.size(); ++i) {
            View v = viewOf(*items.cameras[i]);
            buildDrawList(items.renderables, v.position, v.forward, list);
            uploadInstances();
            stats.instances += int(list.instances.size());
            // The first camera clears the picture and makes the shadow map from the casters near
            // it; the sky is drawn for it alone.
            if (i == 0) {
                shadows = shadowSize > 0 && list.hasCasters;
                if (shadows) {
                    light = shadowPass();
                    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
                    glViewport(0, 0, width, height);
                }
                glDepthMask(GL_TRUE);
                glClearColor(lighting.horizon.x, lighting.horizon.y, lighting.horizon.z, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);  // later cameras draw over the earlier ones
            }
            Mat4 viewProjection = v.projection * v.view;
            meshPasses(v, viewProjection, light, shadows, i == 0);
            particlePass(v, viewProjection);
        }
        glBindVertexArray(0);
        if (sceneFbo) {
            GLuint from = sceneFbo;
            // Multisampled ES colour is first resolved at equal size and format; the window may
            // have another format.
            if (resolveFbo) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
                glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                from = resolveFbo;
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        dropExpiredMeshes();
        // Time spent issuing commands; the GPU may still be working on them.
        stats.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

Renderer::Renderer(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}
// Defined here because deleting impl_ needs the complete Impl.
Renderer::~Renderer() = default;

void Renderer::setDrawableSize(int width, int height) {
    // At least 1, as a minimised window can report 0; the off-screen target follows on the next
    // render.
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}
int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
Lighting& Renderer::lighting() { return impl_->lighting; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
int Renderer::maxSamples() const { return impl_->maxSamples; }

void Renderer::beginFrame(Scene& scene) {
    for (auto& root : scene.roots()) setCameraSizes(*root, float(impl_->width), float(impl_->height));
}

void Renderer::render(Scene& scene) { impl_->render(scene); }

// Reads the window's framebuffer, so call it after render and before the buffers are swapped. Rows
// come bottom first.
std::vector<uint8_t> Renderer::readPixels() const {
    std::vector<uint8_t> rgba(size_t(impl_->width) * size_t(impl_->height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, impl_->width, impl_->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace bf::render
