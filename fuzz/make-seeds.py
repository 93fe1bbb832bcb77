#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz/corpus, each named by the SHA-1 of its bytes.

    fuzz/make-seeds.py            # adds them to fuzz/corpus (a seed already there stays)

The seeds use the target's steering lines (fuzz/model_fuzzer.cpp): "#@file" starts
the next file of the model, "#@path", "#@language" and "#@fail-write" steer view,
documentation and glossary. Kinds of seed:
  - a model of several files, each steering line on it, and file names holding
    blanks, tabs, U+2028 and non-ASCII bytes;
  - parser reuse: a file that fails to parse (at its first document or a later
    one, in the scanner, the reader or the composer), then valid files;
  - names alike for the lookup tables' hashes: long shared prefixes, one byte apart
    at every offset, names whose joined keys meet ("a/b" + "c" and "a" + "b/c");
  - one non-ASCII byte at every offset near the end of a file;
  - names far from every candidate, so the "did you mean" search rejects them all:
    commands publishing word-like names beside events of word-like names whose
    consonants they share none of, actors scoped to bounded contexts of such
    names, events of 20 and of 100 random letters of one small alphabet published
    by the names of other such events, and a bounded context scoped to a domain
    of several thousand random letters beside one domain of as many others.
"""

import hashlib
import pathlib
import random

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"
API = "apiVersion: schemas.dorv.dev/core/v1\n"

DOMAIN = API + "kind: domain\nname: shop\n"

CONTEXT = API + """kind: bounded-context
name: sales
scope:
  domain: shop
language: en
ubiquitousLanguage:
  - term: order
    definition: What a customer asks to buy.
    translations:
      - language: de
        term: Bestellung
        definition: Was ein Kunde kaufen will.
"""

AGGREGATE = API + """kind: aggregate
name: order
scope:
  domain: shop
  boundedContext: sales
identifiedBy:
  source: state
  field: orderId
state:
  type: object
  properties:
    orderId: {type: string}
---
""" + API + """kind: command
name: place-order
scope:
  domain: shop
  boundedContext: sales
  aggregate: order
data:
  type: object
  properties:
    orderId: {type: string}
publishes:
  - order-placed
---
""" + API + """kind: event
name: order-placed
scope:
  domain: shop
  boundedContext: sales
  aggregate: order
data:
  type: object
  properties:
    orderId: {type: string}
"""

READING = API + """kind: read-model
name: order-list
scope:
  domain: shop
  boundedContext: sales
projections:
  - boundedContext: sales
    aggregate: order
    event: order-placed
    rule: Add the order.
schema:
  type: object
---
""" + API + """kind: query
name: find-orders
scope:
  domain: shop
  boundedContext: sales
readModel: order-list
result:
  type: object
"""


def files(*texts, names=None):
    """The texts as files of one input: the first unnamed, each next after "#@file"."""
    names = names or [f"part-{k}" for k in range(len(texts))]
    out = texts[0]
    for name, text in zip(names[1:], texts[1:]):
        out += f"#@file {name}\n" + text
    return out


VALID = files(DOMAIN, CONTEXT, AGGREGATE, READING, names=["shop", "sales", "order", "reading"])


def steering_seeds():
    seeds = [VALID]
    for path in ["shop", "shop/sales", "shop/sales/order", "shop/sales/order/place-order", "shop/sales/order-list",
                 "shop/sales/", "nothing/here", "/shop", "shop//sales", "shop/../sales"]:
        seeds.append(f"#@path {path}\n" + VALID)
    for language in ["de", "de-AT", "fr", "D E"]:
        seeds.append(f"#@language {language}\n#@path shop/sales\n" + VALID)
    for nth in [1, 2, 5, 9]:
        seeds.append(f"#@fail-write {nth}\n" + VALID)
    for name in ["with blank", "tab\there", "line\u2028sep", "caf\u00e9", ".hidden", "many/slashes"]:
        seeds.append(files(DOMAIN, CONTEXT, AGGREGATE, names=["shop", name, "order"]))
    return seeds


# Files that fail to parse, each in a different place of the parser.
BROKEN = [
    API + "kind: domain\nname: [shop\n",                        # an unclosed flow sequence
    DOMAIN + "---\n" + API + "kind: event\n  name: bad\n",        # a bad indent in a later document
    API + "kind: domain\nname: caf\udce9\n",                     # not UTF-8: the byte E9 alone
    API + "kind: domain\nname: *nowhere\n",                      # an alias without its anchor
    "\tkind: domain\n",                                         # a tab as indentation
    API + "kind: domain\nname: 'unterminated\n",                 # a quoted scalar without its end
    DOMAIN + "---\n" + DOMAIN + "...\n%YAML 1.1\n%YAML 1.1\n---\n",  # a repeated directive
    "? [a, b\n: c\n",                                           # an unclosed complex key
]


def reuse_seeds():
    seeds = []
    for broken in BROKEN:
        seeds.append(files(broken, DOMAIN, CONTEXT, AGGREGATE, names=["broken", "shop", "sales", "order"]))
    # A valid file, a broken one, then valid ones again.
    seeds.append(files(DOMAIN, BROKEN[1], CONTEXT, BROKEN[0], AGGREGATE))
    return seeds


def alike_seeds():
    seeds = []
    # Events one byte apart at every offset of a long shared name, published by
    # commands that name each, some misspelt.
    stem = "event-" + "a" * 24
    names = [stem[:i] + "b" + stem[i + 1:] for i in range(6, len(stem))]
    docs = [DOMAIN, CONTEXT.split("language:")[0], AGGREGATE.split("---")[0]]
    for k, name in enumerate(names):
        docs.append(API + f"kind: event\nname: {name}\nscope:\n  domain: shop\n  boundedContext: sales\n"
                    f"  aggregate: order\ndata: {{type: object}}\n")
        published = name if k % 3 else name[:-1]
        docs.append(API + f"kind: command\nname: c{k}-{name}\nscope:\n  domain: shop\n  boundedContext: sales\n"
                    f"  aggregate: order\ndata: {{type: object}}\npublishes: [{published}]\n")
    seeds.append("---\n".join(docs))
    # Names of one letter repeated, each length once: the same bytes, prefixes of one another.
    docs = [DOMAIN]
    for length in range(1, 40):
        docs.append(API + f"kind: bounded-context\nname: {'x' * length}\nscope:\n  domain: shop\n")
    docs.append(API + "kind: subdomain\nname: all\nscope:\n  domain: shop\ntype: core\nboundedContexts: ["
                + ", ".join("x" * n for n in range(1, 42, 2)) + "]\n")
    seeds.append("---\n".join(docs))
    # Keys joined with "/" that meet: domain "a/b" with context "c", domain "a"
    # with context "b/c"; an aggregate named "" beside a free-standing event.
    docs = [API + "kind: domain\nname: a\n", API + "kind: domain\nname: a/b\n",
            API + "kind: bounded-context\nname: b/c\nscope:\n  domain: a\n",
            API + "kind: bounded-context\nname: c\nscope:\n  domain: a/b\n",
            API + "kind: aggregate\nname: ''\nscope:\n  domain: a\n  boundedContext: b/c\n"
            "identifiedBy: {source: static, value: one}\nstate: {type: object}\n",
            API + "kind: event\nname: e\nscope:\n  domain: a\n  boundedContext: b/c\ndata: {type: object}\n",
            API + "kind: event\nname: e\nscope:\n  domain: a\n  boundedContext: b/c\n  aggregate: ''\n"
            "data: {type: object}\n",
            API + "kind: command\nname: go\nscope:\n  domain: a/b\n  boundedContext: c\n  aggregate: ''\n"
            "data: {type: object}\npublishes: [e]\n",
            API + "kind: policy\nname: p\nscope:\n  domain: a\ndeliveryGuarantee: at-most-once\n"
            "handles:\n  - {boundedContext: b/c, event: e}\n  - {boundedContext: b/c, aggregate: '', event: e}\n"
            "emits:\n  - {boundedContext: b/c, aggregate: '', command: go}\n"]
    seeds.append(files("---\n".join(docs[:4]), "---\n".join(docs[4:])))
    return seeds


def non_ascii_seeds():
    text = (DOMAIN + "---\n" + CONTEXT).encode()
    seeds = []
    for offset in range(len(text) - 40, len(text) + 1):
        seeds.append(text[:offset] + b"\xe9" + text[offset:])  # a byte that is no UTF-8
    for offset in range(len(text) - 8, len(text) + 1):
        seeds.append(text[:offset] + b"\xc3" + text[offset:])  # a sequence cut short
    return seeds


# Candidates of these consonants and references of the others share no consonant,
# and at least half of a word-like name's letters are consonants: each reference
# is more edits from every candidate than the threshold of a third of its length.
CANDIDATE_CONSONANTS = "bdfgklmnpr"
REFERENCE_CONSONANTS = "chjstvwxyz"


def word_like(draw, consonants):
    """Words of 2 or 3 syllables joined by "-" to about 20 characters; a syllable
    is a consonant, a vowel and, every other time, one more consonant."""
    name = ""
    while len(name) < 16:
        if name:
            name += "-"
        for _ in range(draw.randint(2, 3)):
            name += draw.choice(consonants) + draw.choice("aeiou")
            if draw.random() < 0.5:
                name += draw.choice(consonants)
    return name


def distinct(draw_name, count, taken=()):
    """`count` names of draw_name, none twice and none of `taken`."""
    seen, names = set(taken), []
    while len(names) < count:
        name = draw_name()
        if name not in seen:
            seen.add(name)
            names.append(name)
    return names


def event_doc(name):
    return (API + f"kind: event\nname: {name}\nscope:\n  domain: shop\n  boundedContext: sales\n"
            "  aggregate: order\ndata: {type: object}\n")


def publishing_doc(k, published):
    return (API + f"kind: command\nname: record-{k}\nscope:\n  domain: shop\n  boundedContext: sales\n"
            f"  aggregate: order\ndata: {{type: object}}\npublishes: [{published}]\n")


def publishes_seed(events, published):
    """Commands publishing `published` beside the events `events`, in the one aggregate."""
    docs = [DOMAIN, CONTEXT.split("language:")[0], AGGREGATE.split("---")[0]]
    for k, (event, name) in enumerate(zip(events, published)):
        docs += [event_doc(event), publishing_doc(k, name)]
    return "---\n".join(docs)


def far_seeds():
    seeds = []
    draw = random.Random(1)
    events = distinct(lambda: word_like(draw, CANDIDATE_CONSONANTS), 6)
    published = distinct(lambda: word_like(draw, REFERENCE_CONSONANTS), 6)
    seeds.append(publishes_seed(events, published))
    # Actors scoped to bounded contexts far from those of the domain.
    draw = random.Random(2)
    contexts = distinct(lambda: word_like(draw, CANDIDATE_CONSONANTS), 6)
    scopes = distinct(lambda: word_like(draw, REFERENCE_CONSONANTS), 6)
    docs = [DOMAIN]
    docs += [API + f"kind: bounded-context\nname: {name}\nscope:\n  domain: shop\n" for name in contexts]
    docs += [API + f"kind: actor\nname: clerk-{k}\nscope:\n  domain: shop\n  boundedContext: {scope}\ntype: human\n"
             for k, scope in enumerate(scopes)]
    seeds.append(files("---\n".join(docs[:len(contexts) + 1]), "---\n".join(docs[len(contexts) + 1:])))
    # Random names of one small alphabet: mostly far apart, now and then close.
    for length, count in [(20, 8), (100, 5)]:
        draw = random.Random(length)
        letters = lambda: "".join(draw.choice("abcdefghij") for _ in range(length))
        events = distinct(letters, count)
        seeds.append(publishes_seed(events, distinct(letters, count, events)))
    # One long domain name and a bounded context scoped to another as long; the
    # input stays below the largest seed, which sets libFuzzer's longest input.
    draw = random.Random(5)
    long_names = distinct(lambda: "".join(draw.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(4500)), 2)
    seeds.append("---\n".join([API + f"kind: domain\nname: {long_names[0]}\n",
                                API + f"kind: bounded-context\nname: far-away\nscope:\n  domain: {long_names[1]}\n"]))
    return seeds


def main():
    CORPUS.mkdir(exist_ok=True)
    seeds = steering_seeds() + reuse_seeds() + alike_seeds() + far_seeds()
    # UTF-8, where an escaped surrogate stands for a byte that is no UTF-8.
    data = [s.encode("utf-8", "surrogateescape") for s in seeds]
    data += non_ascii_seeds()
    written = 0
    for seed in data:
        path = CORPUS / hashlib.sha1(seed).hexdigest()
        if not path.exists():
            path.write_bytes(seed)
            written += 1
    print(f"{written} new seeds of {len(data)} in {CORPUS}")


if __name__ == "__main__":
    main()
