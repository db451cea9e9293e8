// Speed of CString against std::string, of CObArray growth with the grow-by counts the modules use,
// and of an archive round trip of an object graph the size of an SNMP request.
#include <benchmark/benchmark.h>

#include <string>

#include "afx.h"
#include "afxcoll.h"

namespace {

void BM_CStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    CString s;
    for (int i = 0; i < state.range(0); i++) {
      s += "ab";
      s += 'c';
    }
    benchmark::DoNotOptimize((const char*)s);
  }
}
BENCHMARK(BM_CStringAppend)->Arg(16)->Arg(1000);

void BM_StdStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < state.range(0); i++) {
      s += "ab";
      s += 'c';
    }
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdStringAppend)->Arg(16)->Arg(1000);

// Equal texts of 40 characters that differ only in the last one, as MIB names do.
const char kTextA[] = "iso.org.dod.internet.mgmt.mib-2.system.A";
const char kTextB[] = "iso.org.dod.internet.mgmt.mib-2.system.B";

void BM_CStringCompare(benchmark::State& state) {
  CString a(kTextA), a2(kTextA), b(kTextB);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a == a2);
    benchmark::DoNotOptimize(a == b);
    benchmark::DoNotOptimize(a < b);
    benchmark::DoNotOptimize(a == kTextB);
  }
}
BENCHMARK(BM_CStringCompare);

void BM_StdStringCompare(benchmark::State& state) {
  std::string a(kTextA), a2(kTextA), b(kTextB);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a == a2);
    benchmark::DoNotOptimize(a == b);
    benchmark::DoNotOptimize(a < b);
    benchmark::DoNotOptimize(a == kTextB);
  }
}
BENCHMARK(BM_StdStringCompare);

// Add() one element at a time; range(0) elements, range(1) the grow-by count: 0, the default growth
// (a request's binding list), and 20 (the request engine's tree entries).
void BM_CObArrayGrowth(benchmark::State& state) {
  CObArray dummy;
  for (auto _ : state) {
    CObArray a;
    a.SetSize(0, (int)state.range(1));
    for (int i = 0; i < state.range(0); i++) a.Add(&dummy);
    benchmark::DoNotOptimize(a.GetData());
  }
}
BENCHMARK(BM_CObArrayGrowth)->ArgsProduct({{20, 1000, 10000}, {0, 20}});

}  // namespace

// The shape of an SNMP request: values, bindings of a name and a value, and the request with its
// binding list, community and addresses.
class BenchInteger : public CObject {
  DECLARE_SERIAL(BenchInteger)
 public:
  LONG m_value = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_value;
    else
      ar >> m_value;
  }
};
IMPLEMENT_SERIAL(BenchInteger, CObject, 0)

class BenchOctets : public CByteArray {
  DECLARE_SERIAL(BenchOctets)
};
IMPLEMENT_SERIAL(BenchOctets, CByteArray, 0)

class BenchOid : public CDWordArray {
  DECLARE_SERIAL(BenchOid)
};
IMPLEMENT_SERIAL(BenchOid, CDWordArray, 0)

class BenchVar : public CObject {
  DECLARE_SERIAL(BenchVar)
 public:
  ~BenchVar() override {
    delete m_pOid;
    delete m_pValue;
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_pOid << m_pValue << m_wSyntax << m_wReserved;
    } else {
      ar >> m_pOid;
      m_pValue = ar.ReadObject(NULL);
      ar >> m_wSyntax >> m_wReserved;
    }
  }
  BenchOid* m_pOid = NULL;
  CObject* m_pValue = NULL;
  WORD m_wSyntax = 0;
  WORD m_wReserved = 0;
};
IMPLEMENT_SERIAL(BenchVar, CObject, 0)

class BenchReq : public CObject {
  DECLARE_SERIAL(BenchReq)
 public:
  ~BenchReq() override {
    if (m_pVarList != NULL)
      for (int i = 0; i < m_pVarList->GetSize(); i++) delete m_pVarList->GetAt(i);
    delete m_pVarList;
    delete m_pCommunity;
    delete m_pEnterprise;
    delete m_pAgentAddress;
    delete m_pSourceAddress;
    delete m_pAddress;
  }
  // Every archived field of an SNMP message, in the archive's order.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_pVarList << m_lErrorStatus << m_lErrorIndex << m_wPduType << m_pCommunity << m_pEnterprise
         << m_pAgentAddress << m_lGenericTrap << m_lSpecificTrap << m_dwTimeStamp << m_lRequestId << m_wTransport
         << m_pSourceAddress << m_pAddress << m_wReplyWindow << m_wCookie << m_dwRequester << m_wTimeout
         << m_byRetries;
    } else {
      ar >> m_pVarList >> m_lErrorStatus >> m_lErrorIndex >> m_wPduType >> m_pCommunity >> m_pEnterprise >>
          m_pAgentAddress >> m_lGenericTrap >> m_lSpecificTrap >> m_dwTimeStamp >> m_lRequestId >> m_wTransport >>
          m_pSourceAddress >> m_pAddress >> m_wReplyWindow >> m_wCookie >> m_dwRequester >> m_wTimeout >> m_byRetries;
    }
  }
  CObArray* m_pVarList = NULL;
  LONG m_lErrorStatus = 0, m_lErrorIndex = 0, m_lRequestId = 0, m_lGenericTrap = 0, m_lSpecificTrap = 0;
  DWORD m_dwTimeStamp = 0, m_dwRequester = 0;
  WORD m_wPduType = 0, m_wTransport = 1, m_wReplyWindow = 0, m_wCookie = 0, m_wTimeout = 0;
  BYTE m_byRetries = 0;
  BenchOctets* m_pCommunity = NULL;
  BenchOid* m_pEnterprise = NULL;
  BenchOctets* m_pAgentAddress = NULL;
  BenchOctets* m_pSourceAddress = NULL;
  BenchOctets* m_pAddress = NULL;
};
IMPLEMENT_SERIAL(BenchReq, CObject, 0)

namespace {

BenchOctets* Octets(const char* text, int n) {
  BenchOctets* p = new BenchOctets;
  p->SetSize(n);
  for (int i = 0; i < n; i++) p->SetAt(i, (BYTE)text[i]);
  return p;
}

// A response of nVars bindings under system (sysDescr.0, sysUpTime.0, sysName.0 ... in turn), with
// text and TimeTicks values, from 127.0.0.1.
BenchReq* MakeRequest(int nVars) {
  BenchReq* pReq = new BenchReq;
  pReq->m_pVarList = new CObArray;
  const DWORD arcs[] = {1, 3, 6, 1, 2, 1, 1, 1, 0};
  for (int i = 0; i < nVars; i++) {
    BenchVar* pVar = new BenchVar;
    pVar->m_pOid = new BenchOid;
    for (DWORD arc : arcs) pVar->m_pOid->Add(arc);
    pVar->m_pOid->SetAt(7, (DWORD)(1 + i % 7));
    if (i % 3 == 1) {
      BenchInteger* pInt = new BenchInteger;
      pInt->m_value = 123456;
      pVar->m_pValue = pInt;
      pVar->m_wSyntax = 67;
    } else {
      pVar->m_pValue = Octets("Linux agent 6.1.0 x86_64 on loopback", 36);
      pVar->m_wSyntax = 4;
    }
    pReq->m_pVarList->Add(pVar);
  }
  pReq->m_wPduType = 2;
  pReq->m_pCommunity = Octets("public", 6);
  pReq->m_pAddress = Octets("\x7F\0\0\x01", 4);
  pReq->m_pSourceAddress = Octets("\0\0\0\0", 4);
  pReq->m_lRequestId = 0x1234;
  pReq->m_dwTimeStamp = 987654;
  pReq->m_dwRequester = 0x00010002;
  pReq->m_wCookie = 17;
  pReq->m_wTimeout = 1500;
  pReq->m_byRetries = 3;
  return pReq;
}

void BM_ArchiveRoundTripSnmpRequest(benchmark::State& state) {
  BenchReq* pReq = MakeRequest((int)state.range(0));
  DWORD nBytes = 0;
  for (auto _ : state) {
    CMemFile file(128);
    {
      CArchive ar(&file, CArchive::store, 512);
      ar << pReq;
      ar.Close();
    }
    nBytes = file.GetLength();
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 512);
    BenchReq* pBack;
    ar >> pBack;
    benchmark::DoNotOptimize(pBack);
    delete pBack;
  }
  state.counters["bytes"] = nBytes;
  delete pReq;
}
// range(0) bindings: a typical request, and a wide table row.
BENCHMARK(BM_ArchiveRoundTripSnmpRequest)->Arg(3)->Arg(20);

}  // namespace
