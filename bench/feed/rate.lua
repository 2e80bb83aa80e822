-- wrk script: POST /rate with a fresh device id per request, so that every post is a new row.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"

local count = 0

function setup(thread)
  thread:set("salt", math.random(0, 0x7fffffff))
end

request = function()
  count = count + 1
  local body = string.format(
    '{"device":"%08x%08x","level":"2025-06-01-easy","rating":%d,"ts":%d,"platform":"bench","app":""}',
    salt or 0, math.random(0, 0x7fffffff), count % 5 + 1, count)
  return wrk.format(nil, "/rate", nil, body)
end
