#pragma once
// The data of an issued NFS-e as its printed form shows it: six data sets
// (the NFS-e rows with their totals, service description, amount in words
// and receivable due dates; the branch; the customer; the NFS-e and NF-e
// parameters; the service activity), and the parameters of the layouts. The
// drawing itself is done by a designer (TDesenhistaNFSe) given to the module:
// the general layout, or the provider-1 layout on an 8.5 x 13 in page.
// Every value of a selection is bound as a parameter.
#include "fiscal/nfse/UDadosNFSe.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoBanco;
class TDmImprimeNFSe;

// What draws the NFS-e from the module's data sets and parameters.
class TDesenhistaNFSe {
public:
  enum class TLayout { Geral, Prefeitura1 };
  virtual ~TDesenhistaNFSe() = default;
  // Prints or previews (the output dialog and the maximised preview).
  virtual void PImprime(const TDmImprimeNFSe& dados, TLayout layout) = 0;
  // Writes a PDF file of the general layout at the path.
  virtual void PGeraPdf(const TDmImprimeNFSe& dados, const QString& caminho) = 0;
};

class TDmImprimeNFSe {
public:
  // Every data set reads through the connection (the main window's CnOrvalis
  // when none is given).
  explicit TDmImprimeNFSe(TConexaoBanco* conexao = nullptr);
  ~TDmImprimeNFSe();
  TDmImprimeNFSe(const TDmImprimeNFSe&) = delete;
  TDmImprimeNFSe& operator=(const TDmImprimeNFSe&) = delete;

  // The designer the modules use from now on (none: printing and the PDF
  // raise "Impressão da NFS-e não disponível.").
  static void definirDesenhista(std::shared_ptr<TDesenhistaNFSe> desenhista);
  static TDesenhistaNFSe* desenhista();

  // Prints or previews one selection ("Código da Filial não informado!" for
  // an empty branch); nothing happens when no NFS-e is found.
  void PImprimirNFSe(const QString& codEmpresa, const QString& lote, const QString& numeroNFSe, const QString& numNF,
                     const QString& serie);
  // Writes the general layout of the selection to a PDF file, after the
  // checks of branch, NFS-e number and NF number.
  void PGerarPDFNFSe(const QString& codEmpresa, const QString& numeroNFSe, const QString& numNF, const QString& serie,
                     const QString& caminho);

  // The loading steps, in the order the entry points run them.
  void PCarregarNFSe();
  void PCarregarFilial();
  void PCarregarCliente();
  void PCarregarParametros();
  void PCarregarProdutoDetalhe();
  // "N" for providers 1 and 3 of the branch's NFS-e parameters, else "S".
  QString FExibirListaServico();
  // Whether the customer's ISS shows (PARANF.DESTACAISSSOMENTERETIDO).
  bool FDestacaISS(const QString& codCliente);
  // PARANF... ImprimeVencimentosDanfe of the branch is 1 or 2.
  bool FImprimeVencimentos();

  // The selection.
  void setSelecao(const QString& codEmpresa, const QString& numeroNFSe, const QString& numNFIni,
                  const QString& numNFFim, const QString& serie, const QString& lote = {});

  const TDadosNFSe& sdsNFSE() const { return m_nfse; }
  const TDadosNFSe& sdsFILIAL() const { return m_filial; }
  const TDadosNFSe& sdsCLIENTE() const { return m_cliente; }
  const TDadosNFSe& sdsPARANFSE() const { return m_paranfse; }
  const TDadosNFSe& sdsPARANFE() const { return m_paranfe; }
  const TDadosNFSe& sdsPRODUTODETALHE() const { return m_produtoDetalhe; }
  // The layout parameters ("ExibirListaServico", "ClienteTelefonia",
  // "VlrRetPis" ...), by layout.
  QString parametro(TDesenhistaNFSe::TLayout layout, const QString& nome) const;

private:
  struct TFiltro;
  TFiltro filtro(bool comLote, bool comFaixaNF = true) const;
  void PMontarDescricaoServico();
  void PMontarVencimentos();
  void PParametrosRetencao();
  QStringList FNotasDosPedidos(const QString& tipoPedido, const QStringList& pedidos);

  TConexaoBanco* m_conexao;
  QString m_codEmpresa, m_numeroNFSe, m_numNFIni, m_numNFFim, m_serie, m_lote;
  TDadosNFSe m_nfse, m_filial, m_cliente, m_paranfse, m_paranfe, m_produtoDetalhe;
  QHash<QString, QString> m_parametros[2];
};
