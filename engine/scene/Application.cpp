/*
 * Remembers the application constructed last, and holds the surface attributes outside it, so they
 * can be set before one exists.
 */
#include "scene/Application.h"

namespace bw {

namespace {
Application* theApplication = nullptr;
ContextAttributes contextAttributes;
}  // namespace

Application::Application() { theApplication = this; }

Application::~Application() {
  // An older object going away must not unregister a newer one.
  if (theApplication == this) theApplication = nullptr;
}

Application* Application::getInstance() { return theApplication; }

void Application::setContextAttributes(const ContextAttributes& attributes) {
  contextAttributes = attributes;
}

const ContextAttributes& Application::getContextAttributes() { return contextAttributes; }

}  // namespace bw
