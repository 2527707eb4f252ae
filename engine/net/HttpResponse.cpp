/*
 * Builds a finished response from the parts of an answer, moving the body in, and returns it
 * autoreleased so the caller need not delete it.
 */
#include "net/HttpClient.h"

namespace bw {

HttpResponse* HttpResponse::create(const std::string& tag, long code, std::string body,
                                   bool succeeded, const std::string& error) {
  auto* response = new HttpResponse();
  response->tag_ = tag;
  response->code_ = code;
  response->body_ = std::move(body);
  response->succeeded_ = succeeded;
  response->error_ = error;
  response->autorelease();
  return response;
}

}  // namespace bw
