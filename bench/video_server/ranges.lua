-- wrk: each request asks for a random 1 MiB range of the 1 GiB file, and closes
-- its connection (the local video server answers one request per connection).
local size = 1024 * 1024 * 1024
local chunk = 1024 * 1024

function setup(thread)
  thread:set("seed", math.random(1, 1000000))
end

function init(args)
  math.randomseed(seed)
end

function request()
  local first = math.random(0, size - chunk)
  return wrk.format("GET", nil, {
    ["Range"] = "bytes=" .. first .. "-" .. (first + chunk - 1),
    ["Connection"] = "close",
  })
end
