#pragma once
// The import declaration (DI) of one NF-e and its additions per product, as
// the NF-e generator fills them and writes them into the declaration and
// import-tax groups of the document.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

// One addition of the declaration for one product.
class TProdutoAdicao {
public:
  QString CodProd;       // product code
  int NumAdicao = 1;     // nAdicao
  int SeqAdicao = 1;     // nSeqAdic
  QString CodFabric;     // cFabricante
  double VlrBCII = 0;    // vBC of II
  double VlrDespAdu = 0; // vDespAdu
  double VlrII = 0;      // vII
  double VlrIOF = 0;     // vIOF
  double VlrBCPisCofins = 0;
  double AFRMMItem = 0;    // the item's share of the merchant-marine fee
  double SiscomexItem = 0; // the item's foreign-trade-system fee
};

class TInfoImportacaoNFE {
public:
  explicit TInfoImportacaoNFE(const QString& codExportador) : CodExportador(codExportador) {}

  QString CodExportador;   // cExportador (the invoice's customer code)
  QString NroDocImp;       // nDI
  QDateTime DtRegDI;       // dDI
  QString NomeLocEmbarque; // xLocDesemb
  QString UfLocEmbarque;   // UFDesemb
  QDateTime DtDesembaraco; // dDesemb
  int ViaTransp = 0;       // tpViaTransp
  double AFRMM = 0;        // vAFRMM of the whole declaration
  int TpIntermedio = 1;    // tpIntermedio

  // Appends an addition, which the declaration takes over.
  void AdicionarProduto(std::unique_ptr<TProdutoAdicao> adicao) { FAdicoes.push_back(std::move(adicao)); }
  // The addition at a position.
  TProdutoAdicao* Produto(int posicao) const { return FAdicoes.at(size_t(posicao)).get(); }
  int Count() const { return int(FAdicoes.size()); }
  // The first addition whose product code is exactly this one; none when none.
  TProdutoAdicao* BuscarAdicaoProduto(const QString& codProd) const;
  // The sum of the additions' import tax (0 without additions).
  double TotalII() const;

private:
  std::vector<std::unique_ptr<TProdutoAdicao>> FAdicoes;
};
