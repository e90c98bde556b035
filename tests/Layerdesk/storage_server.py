#!/usr/bin/env python3
"""A loopback object storage that accepts only requests signed with Signature Version 4.

Each signature is computed again with botocore, from the request as it arrived, and compared.
Prints its port on the first line of standard output, then serves until it is killed.
"""

import datetime
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

import botocore.auth
from botocore.auth import S3SigV4Auth, S3SigV4QueryAuth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

KEY = os.environ["STORAGE_KEY_ID"]
SECRET = os.environ["STORAGE_SECRET"]
CREDENTIALS = Credentials(KEY, SECRET)
AUTHORIZATION = re.compile(
    r"AWS4-HMAC-SHA256 Credential=([^/]+)/(\d{8})/([^/]+)/s3/aws4_request, "
    r"SignedHeaders=([^,]+), Signature=[0-9a-f]{64}$")
objects = {}


def at(timestamp):
    moment = datetime.datetime.strptime(timestamp, "%Y%m%dT%H%M%SZ")
    botocore.auth.get_current_datetime = lambda: moment


def signed_by_header(handler, body):
    authorization = handler.headers.get("Authorization", "")
    match = AUTHORIZATION.match(authorization)
    if not match or match.group(1) != KEY:
        return False
    names = match.group(4).split(";")
    headers = {name: handler.headers[name] for name in names if handler.headers[name] is not None}
    if len(headers) != len(names):
        return False
    request = AWSRequest(method=handler.command, url="http://" + handler.headers["host"] + handler.path,
                         data=body, headers=headers)
    at(handler.headers["x-amz-date"])
    S3SigV4Auth(CREDENTIALS, "s3", match.group(3)).add_auth(request)
    return request.headers["Authorization"] == authorization


def signed_by_query(handler):
    path, _, query = handler.path.partition("?")
    given = urllib.parse.parse_qs(query, keep_blank_values=True)
    try:
        expires = int(given["X-Amz-Expires"][0])
        region = given["X-Amz-Credential"][0].split("/")[2]
        at(given["X-Amz-Date"][0])
    except (KeyError, IndexError, ValueError):
        return False
    request = AWSRequest(method="GET", url="http://" + handler.headers["host"] + path)
    S3SigV4QueryAuth(CREDENTIALS, "s3", region, expires=expires).add_auth(request)
    expected = urllib.parse.parse_qs(urllib.parse.urlsplit(request.url).query, keep_blank_values=True)
    return expected == given and expires == 604800


class Storage(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def reply(self, status, headers=(), body=b""):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def key(self):
        return urllib.parse.unquote(self.path.partition("?")[0])

    def do_PUT(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if not signed_by_header(self, body):
            return self.reply(403)
        objects[self.key()] = body
        self.reply(200, [("ETag", '"%s"' % hashlib.md5(body).hexdigest())])

    def do_HEAD(self):
        if not signed_by_header(self, b""):
            return self.reply(403)
        self.reply(200 if self.key() in objects else 404)

    def do_GET(self):
        if not signed_by_query(self):
            return self.reply(403)
        if self.key() not in objects:
            return self.reply(404)
        self.reply(200, [], objects[self.key()])


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Storage)
print(server.server_address[1], flush=True)
server.serve_forever()
