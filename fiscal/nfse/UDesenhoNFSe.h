#pragma once
// The two printed forms of the NFS-e as designs of the layout engine
// (fiscal/danfe/ULayoutRelatorio.h): the general one on A4 and provider 1's on
// an 8.5 x 13 in page. Each NFS-e row of the print data takes one page. The
// engine reads the print module's data sets through field names:
//   a column of the NFS-e row ("NUMERONFSE"), "FILIAL.col" (the branch),
//   "CLIENTE.col" (the row's customer), "PARANFE.col", "PARANFSE.col";
//   "R$ name" gives "R$ " before the value; and the composed texts
//   "=CARIMBO" ("CANCELADO" for a cancelled row), "=ATIVIDADE", "=LISTA",
//   "=DATAHORA", "=CODIGOLOGO", "=ENDPRESTADOR", "=ENDTOMADOR", "=TOMADOR".
// The parameter "CidadeFilial" holds the branch's city.
#include "fiscal/danfe/ULayoutRelatorio.h"
#include "fiscal/nfse/UDmImprimeNFSe.h"

namespace nfse {

relatorio::TLayoutRelatorio FDesenhoNFSe(TDesenhistaNFSe::TLayout layout);
// What the design of that layout reads; the module must outlive the answer.
relatorio::TDadosLayout FDadosDesenhoNFSe(const TDmImprimeNFSe& dm, TDesenhistaNFSe::TLayout layout);
QString FCampoDesenhoNFSe(const TDmImprimeNFSe& dm, int linha, const QString& nome);

// The designer the program uses: the preview of the system (maximised) for
// printing, the PDF writer of the engine for the file.
class TDesenhistaLayoutNFSe : public TDesenhistaNFSe {
public:
  void PImprime(const TDmImprimeNFSe& dados, TLayout layout) override;
  void PGeraPdf(const TDmImprimeNFSe& dados, const QString& caminho) override;

protected:
  // Shows the preview, from which the user prints.
  virtual void PVisualiza(const relatorio::TMotorLayout& motor, const relatorio::TLayoutRelatorio& desenho);
};

// Makes TDesenhistaLayoutNFSe the print module's designer.
void PRegistraDesenhoNFSe();

} // namespace nfse
