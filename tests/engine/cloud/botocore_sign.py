#!/usr/bin/python3
"""Signs object-storage requests with botocore (Debian's python3-botocore), the independent peer
of our signer: reads a JSON list of requests, prints a JSON list of {"url", "authorization"}."""
import datetime
import json
import sys
from urllib.parse import quote

import botocore.auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials


def signed(case):
    fixed = datetime.datetime.strptime(case["time"], "%Y%m%dT%H%M%SZ")

    class FixedClock(datetime.datetime):
        @classmethod
        def utcnow(cls):
            return fixed

    botocore.auth.datetime.datetime = FixedClock
    # Path-style, the key encoded as botocore's serializer encodes a greedy label.
    url = f'{case["endpoint"]}/{case["bucket"]}/{quote(case["key"], safe="/~")}'
    body = open(case["body_file"], "rb") if case.get("body_file") else b""
    request = AWSRequest(method=case["method"], url=url, headers=dict(case["headers"]),
                         params=[tuple(p) for p in case["query"]], data=body)
    credentials = Credentials(case["access_key"], case["secret_key"], case.get("session_token") or None)
    botocore.auth.S3SigV4Auth(credentials, "s3", case["region"]).add_auth(request)
    return {"url": request.prepare().url, "authorization": request.headers["Authorization"]}


print(json.dumps([signed(c) for c in json.load(open(sys.argv[1]))]))
