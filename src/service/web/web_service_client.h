#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/content/schema.h"
#include "platform/net/web_request.h"
#include "service/base_game_service.h"

namespace vornic {

/// The online back end: it serves every operation from a web service, along the routes of routes.h.
class WebServiceClient : public BaseGameService {
 public:
  using OnResponse = std::function<void(const WebResponse&)>;
  template <class Result>
  using OnDecoded = std::function<void(const WebResponse&, const Result&)>;

  std::string serviceUrl = "http://127.0.0.1:8642/vornic-php-service";
  /// Logs the bodies of all requests and answers, without their secrets.
  bool debug = false;
  /// Otherwise the token travels in the "Authorization" header.
  bool sendLoginTokenViaRequestQuery = false;
  /// Otherwise the action is the path of the address.
  bool sendActionTargetViaRequestQuery = false;

  static void Describe(Schema<WebServiceClient>& schema);

  // The action goes into the address as it is. An empty token is not sent. `onDone` runs in a later frame, unless this
  // component is gone by then.
  void Get(std::string action, OnResponse onDone, std::string loginToken = "");
  void Post(std::string action, OnResponse onDone, Value data, std::string loginToken = "");
  Routine GetRoutine(std::string action, OnResponse onDone, std::string loginToken = "");
  Routine PostRoutine(std::string action, OnResponse onDone, Value data, std::string loginToken = "");

  template <class Result>
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the action is moved on; clang-tidy misses that in a template.
  void GetAsDecodedJSON(std::string action, OnDecoded<Result> onDone, std::string loginToken = "") {
    Get(std::move(action), Decoder<Result>(std::move(onDone), loginToken), loginToken);
  }
  template <class Result>
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the action and data are moved on, as above.
  void PostAsDecodedJSON(std::string action, OnDecoded<Result> onDone, Value data, std::string loginToken = "") {
    Post(std::move(action), Decoder<Result>(std::move(onDone), loginToken), std::move(data), loginToken);
  }

 protected:
  VORNIC_DECLARE_BACK_END();

 private:
  template <class Result>
  OnResponse Decoder(OnDecoded<Result> onDone, const std::string& loginToken) const {
    return [onDone = std::move(onDone), badToken = !CanSend(loginToken)](const WebResponse& response) {
      Result result;
      const char* failure =
          badToken ? GameServiceErrorCode::INVALID_LOGIN_TOKEN : Decode(response, TypeOf<Result>(), &result);
      if (failure) result = Refuse<Result>(failure);
      onDone(response, result);
    };
  }
  /// Gives the error key when there is no usable answer, in which case the record may be half filled.
  static const char* Decode(const WebResponse& response, const TypeInfo& type, void* record);

  bool CanSend(const std::string& loginToken) const;
  std::string PathOf(const std::string& action) const;
  WebRequest MakeRequest(std::string path, const std::optional<Value>& data, const std::string& loginToken) const;
  /// A POST when there is data, else a GET.
  Routine Exchange(std::string action, OnResponse onDone, std::optional<Value> data, std::string loginToken);
};

}  // namespace vornic
