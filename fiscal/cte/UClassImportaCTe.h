#pragma once
// The reader of a processed CT-e file: the root cteProc (in the CT-e
// namespace) holding the document CTe and its protocol protCTe. Each accessor
// returns one value exactly as the element holds it (no trimming, no
// conversion); an absent element reads as empty text and an absent list
// counts 0. An index outside a list raises "List index out of bounds (%d)";
// a last element that holds child elements where text is expected raises
// "Element does not contain a single text node".
//
// The base class is the empty reader: every text is empty and both counts 0.
// One subclass per layout (2.00, 3.00, 4.00); they differ only in where the
// service taker is read (2.00: ide/toma03, the others ide/toma3, then
// ide/toma4 for all). Each reader walks the typed binding of its layout.
// The file is read without network, DTD or entity substitution, parsed once
// by the constructor and never written.
#include <QString>
#include <QStringList>
#include <memory>

class TClassImportaCTe {
public:
  virtual ~TClassImportaCTe();

  virtual QString FIdeCFOP() const { return {}; }
  virtual QString FProtChCTe() const { return {}; }
  virtual QString FInfNFeChave(int indice) const { return {}; }
  virtual QString FIdeDhEmi() const { return {}; }
  virtual QString FDestCNPJ() const { return {}; }
  virtual QString FDestCPF() const { return {}; }
  virtual QString FDestIE() const { return {}; }
  virtual QString FDestXNome() const { return {}; }
  virtual QString FDupDVenc(int indice) const { return {}; }
  virtual QString FEmitXBairro() const { return {}; }
  virtual QString FEmitCEP() const { return {}; }
  virtual QString FEmitCNPJ() const { return {}; }
  virtual QString FEmitCMun() const { return {}; }
  virtual QString FEmitXCpl() const { return {}; }
  virtual QString FEmitXFant() const { return {}; }
  virtual QString FEmitFone() const { return {}; }
  virtual QString FEmitIE() const { return {}; }
  virtual QString FEmitXLgr() const { return {}; }
  virtual QString FEmitXNome() const { return {}; }
  virtual QString FEmitXMun() const { return {}; }
  virtual QString FEmitNro() const { return {}; }
  virtual QString FEmitUF() const { return {}; }
  virtual QString FICMS00CST() const { return {}; }
  virtual QString FICMS00PICMS() const { return {}; }
  virtual QString FICMS00VBC() const { return {}; }
  virtual QString FICMS00VICMS() const { return {}; }
  virtual QString FICMS20CST() const { return {}; }
  virtual QString FICMS20PICMS() const { return {}; }
  virtual QString FICMS20PRedBC() const { return {}; }
  virtual QString FICMS20VBC() const { return {}; }
  virtual QString FICMS20VICMS() const { return {}; }
  virtual QString FICMS45CST() const { return {}; }
  virtual QString FICMS60CST() const { return {}; }
  virtual QString FICMS60PICMSSTRet() const { return {}; }
  virtual QString FICMS60VBCSTRet() const { return {}; }
  virtual QString FICMS60VCred() const { return {}; }
  virtual QString FICMS60VICMSSTRet() const { return {}; }
  virtual QString FICMS90CST() const { return {}; }
  virtual QString FICMS90PICMS() const { return {}; }
  virtual QString FICMS90PRedBC() const { return {}; }
  virtual QString FICMS90VBC() const { return {}; }
  virtual QString FICMS90VCred() const { return {}; }
  virtual QString FICMS90VICMS() const { return {}; }
  virtual QString FICMSOutraUFCST() const { return {}; }
  virtual QString FICMSOutraUFPICMS() const { return {}; }
  virtual QString FICMSOutraUFPRedBC() const { return {}; }
  virtual QString FICMSOutraUFVBC() const { return {}; }
  virtual QString FICMSOutraUFVICMS() const { return {}; }
  virtual QString FIdeMod() const { return {}; }
  virtual QString FDupNDup(int indice) const { return {}; }
  virtual QString FIdeNCT() const { return {}; }
  virtual QString FComplXObs() const { return {}; }
  virtual QString FIdeSerie() const { return {}; }
  virtual QString FIdeTpCTe() const { return {}; }
  virtual QString FTomador() const { return {}; }
  virtual QString FDupVDup(int indice) const { return {}; }
  virtual int FQtdeDup() const { return 0; }
  virtual int FQtdeInfNFe() const { return 0; }
  virtual QString FVPrestVRec() const { return {}; }
  virtual QString FVPrestVTPrest() const { return {}; }
  virtual QString FIdeUFIni() const { return {}; }
  virtual QString FIdeCMunIni() const { return {}; }
  virtual QString FIdeUFFim() const { return {}; }
  virtual QString FIdeCMunFim() const { return {}; }
};

// The 64 accessors, overridden by each reader over a document.
#define CTE_ACESSORES_SOBRESCRITOS \
  QString FIdeCFOP() const override; \
  QString FProtChCTe() const override; \
  QString FInfNFeChave(int indice) const override; \
  QString FIdeDhEmi() const override; \
  QString FDestCNPJ() const override; \
  QString FDestCPF() const override; \
  QString FDestIE() const override; \
  QString FDestXNome() const override; \
  QString FDupDVenc(int indice) const override; \
  QString FEmitXBairro() const override; \
  QString FEmitCEP() const override; \
  QString FEmitCNPJ() const override; \
  QString FEmitCMun() const override; \
  QString FEmitXCpl() const override; \
  QString FEmitXFant() const override; \
  QString FEmitFone() const override; \
  QString FEmitIE() const override; \
  QString FEmitXLgr() const override; \
  QString FEmitXNome() const override; \
  QString FEmitXMun() const override; \
  QString FEmitNro() const override; \
  QString FEmitUF() const override; \
  QString FICMS00CST() const override; \
  QString FICMS00PICMS() const override; \
  QString FICMS00VBC() const override; \
  QString FICMS00VICMS() const override; \
  QString FICMS20CST() const override; \
  QString FICMS20PICMS() const override; \
  QString FICMS20PRedBC() const override; \
  QString FICMS20VBC() const override; \
  QString FICMS20VICMS() const override; \
  QString FICMS45CST() const override; \
  QString FICMS60CST() const override; \
  QString FICMS60PICMSSTRet() const override; \
  QString FICMS60VBCSTRet() const override; \
  QString FICMS60VCred() const override; \
  QString FICMS60VICMSSTRet() const override; \
  QString FICMS90CST() const override; \
  QString FICMS90PICMS() const override; \
  QString FICMS90PRedBC() const override; \
  QString FICMS90VBC() const override; \
  QString FICMS90VCred() const override; \
  QString FICMS90VICMS() const override; \
  QString FICMSOutraUFCST() const override; \
  QString FICMSOutraUFPICMS() const override; \
  QString FICMSOutraUFPRedBC() const override; \
  QString FICMSOutraUFVBC() const override; \
  QString FICMSOutraUFVICMS() const override; \
  QString FIdeMod() const override; \
  QString FDupNDup(int indice) const override; \
  QString FIdeNCT() const override; \
  QString FComplXObs() const override; \
  QString FIdeSerie() const override; \
  QString FIdeTpCTe() const override; \
  QString FTomador() const override; \
  QString FDupVDup(int indice) const override; \
  int FQtdeDup() const override; \
  int FQtdeInfNFe() const override; \
  QString FVPrestVRec() const override; \
  QString FVPrestVTPrest() const override; \
  QString FIdeUFIni() const override; \
  QString FIdeCMunIni() const override; \
  QString FIdeUFFim() const override; \
  QString FIdeCMunFim() const override;

namespace cteProc200Xsd {
class TXMLCteProc;
}
namespace cteProc300Xsd {
class TXMLCteProc;
}
namespace cteProc400Xsd {
class TXMLCteProc;
}

// A reader over the typed binding of one layout (Raiz: its TXMLCteProc). It
// holds the root of the loaded document, which keeps the whole document
// alive, and walks it again from the root on every read; elements a read
// finds missing are added empty in memory only.
template <class Raiz>
class TClassImportaCTeBinding : public TClassImportaCTe {
public:
  ~TClassImportaCTeBinding() override;
  CTE_ACESSORES_SOBRESCRITOS

protected:
  // Loads the file through the layout's LoadcteProc; its failures (the
  // parser's reason with the line, "Interface not supported") reach the
  // caller unchanged.
  explicit TClassImportaCTeBinding(const QString& FileName);

private:
  std::shared_ptr<Raiz> m_raiz;
};

class TClassImportaCTe_v200 : public TClassImportaCTeBinding<cteProc200Xsd::TXMLCteProc> {
public:
  explicit TClassImportaCTe_v200(const QString& FileName) : TClassImportaCTeBinding(FileName) {}
};

class TClassImportaCTe_v300 : public TClassImportaCTeBinding<cteProc300Xsd::TXMLCteProc> {
public:
  explicit TClassImportaCTe_v300(const QString& FileName) : TClassImportaCTeBinding(FileName) {}
};

class TClassImportaCTe_v400 : public TClassImportaCTeBinding<cteProc400Xsd::TXMLCteProc> {
public:
  explicit TClassImportaCTe_v400(const QString& FileName) : TClassImportaCTeBinding(FileName) {}
};

extern template class TClassImportaCTeBinding<cteProc200Xsd::TXMLCteProc>;
extern template class TClassImportaCTeBinding<cteProc300Xsd::TXMLCteProc>;
extern template class TClassImportaCTeBinding<cteProc400Xsd::TXMLCteProc>;
