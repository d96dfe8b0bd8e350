#include "UNFSeTeste.h"
#include "core/bd/UConsulta.h"
#include <QFile>

void TDesenhistaTesteNFSe::PImprime(const TDmImprimeNFSe& dados, TLayout layout)
{
  pedidos << TPedido{layout, {}, dados.sdsNFSE().linhas(), dados.parametro(layout, QStringLiteral("ExibirListaServico")),
                     dados.parametro(layout, QStringLiteral("ClienteTelefonia"))};
}

void TDesenhistaTesteNFSe::PGeraPdf(const TDmImprimeNFSe& dados, const QString& caminho)
{
  pedidos << TPedido{TLayout::Geral, caminho, dados.sdsNFSE().linhas(),
                     dados.parametro(TLayout::Geral, QStringLiteral("ExibirListaServico")), {}};
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4 NFS-e " + dados.sdsNFSE().texto(0, QStringLiteral("NUMERONFSE")).toUtf8());
}

void TesteNFSe::SetUp()
{
  TesteNFe::SetUp();
  desenhista = std::make_shared<TDesenhistaTesteNFSe>();
  TDmImprimeNFSe::definirDesenhista(desenhista);
  executar(QStringLiteral("UPDATE OR INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00001', "
                          "'UNAI', 'MG', '3170404') MATCHING (CODCIDADE)"));
  executar(QStringLiteral("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL, CGC, CODCIDADE, CIDADE, "
                          "ESTADO, TELEFONE) VALUES ('01', 'FILIAL UM', 'FILIAL UM LTDA', '12345678000199', '00001', "
                          "'UNAI', 'MG', '38 3676-1234') MATCHING (CODEMPRESA)"));
  inserir(QStringLiteral("CLIENTE"), {{QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                      {QStringLiteral("NOME"), QStringLiteral("CLIENTE UM")},
                                      {QStringLiteral("EMAIL"), QStringLiteral("cliente@um.com.br")},
                                      {QStringLiteral("CODCIDADE"), QStringLiteral("00001")},
                                      {QStringLiteral("FONE"), QStringLiteral("3836761111")}});
  inserir(QStringLiteral("COMPCLIE"), {{QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                       {QStringLiteral("ENDERECONFE"), QStringLiteral("RUA A")}});
  inserir(QStringLiteral("NFSAIDC"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("NUMNF"), QStringLiteral("123")},
                                      {QStringLiteral("SERIE"), QStringLiteral("1")},
                                      {QStringLiteral("TIPOPEDIDO"), QStringLiteral("VP")},
                                      {QStringLiteral("CODPEDIDO"), QStringLiteral("000010")},
                                      {QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                      {QStringLiteral("NUMERONFSE"), QStringLiteral("555")},
                                      {QStringLiteral("DT_EMISSAO"), QDate(2026, 3, 2)},
                                      {QStringLiteral("TOTALNF"), 1200.5},
                                      {QStringLiteral("IRRF"), 15.0},
                                      {QStringLiteral("VLRRETPISCOFINS"), 30.0},
                                      {QStringLiteral("INSSRETIDO"), 20.0},
                                      {QStringLiteral("VALORISSRETIDO"), 25.0},
                                      {QStringLiteral("VALORPISRETIDO"), 6.5},
                                      {QStringLiteral("VALORCOFINSRETIDO"), 23.5},
                                      {QStringLiteral("BASEISS"), 1290.5},
                                      {QStringLiteral("ALIQUOTASISS"), QStringLiteral("2,00")},
                                      {QStringLiteral("TOTALISS"), 25.81},
                                      {QStringLiteral("CANCELADO"), QStringLiteral("N")}});
  inserir(QStringLiteral("LOTENFSE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                       {QStringLiteral("LOTE"), 7},
                                       {QStringLiteral("NUMERORPS"), QStringLiteral("1")},
                                       {QStringLiteral("SERIERPS"), QStringLiteral("A")},
                                       {QStringLiteral("TIPORPS"), QStringLiteral("1")},
                                       {QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                       {QStringLiteral("TIPOPEDIDO"), QStringLiteral("VP")},
                                       {QStringLiteral("CODPEDIDO"), QStringLiteral("000010")},
                                       {QStringLiteral("NUMNF"), QStringLiteral("123")},
                                       {QStringLiteral("SERIENF"), QStringLiteral("1")},
                                       {QStringLiteral("NUMERONFSE"), QStringLiteral("555")},
                                       {QStringLiteral("CODIGOVERIFICACAO"), QStringLiteral("AB-12")},
                                       {QStringLiteral("STATUS"), QStringLiteral("5")}});
  inserir(QStringLiteral("COMPLNFSE"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                        {QStringLiteral("LOTE"), 7},
                                        {QStringLiteral("NUMNF"), QStringLiteral("123")},
                                        {QStringLiteral("NFSEGERADA"), QStringLiteral("<NFSe>\n<Numero>555</Numero>\n</NFSe>")}});
}

void TesteNFSe::TearDown()
{
  TDmImprimeNFSe::definirDesenhista(nullptr);
  TesteNFe::TearDown();
}

void TesteNFSe::item(int idItem, const QString& codProd, double quantidade, double total, const QString& livre)
{
  if (valor(QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE CODPROD = '%1'").arg(codProd)).toInt() == 0)
    inserir(QStringLiteral("PRODUTO"),
            {{QStringLiteral("CODPROD"), codProd}, {QStringLiteral("DESCRICAO"), QStringLiteral("SERVICO ") + codProd},
             {QStringLiteral("PRINCIPALFORNEC"), QStringLiteral("")}});
  inserir(QStringLiteral("NFSAIDI"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("NUMNF"), QStringLiteral("123")},
                                      {QStringLiteral("SERIE"), QStringLiteral("1")},
                                      {QStringLiteral("CODPROD"), codProd},
                                      {QStringLiteral("CODGRADE"), QStringLiteral("0")},
                                      {QStringLiteral("ID_ITEM"), idItem},
                                      {QStringLiteral("TIPOPEDIDO"), QStringLiteral("VP")},
                                      {QStringLiteral("CODPEDIDO"), QStringLiteral("000010")},
                                      {QStringLiteral("QUANTIDADE"), quantidade},
                                      {QStringLiteral("TOTALRATEADO"), total}});
  if (!livre.isEmpty())
    inserir(QStringLiteral("PRDNCAD"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                        {QStringLiteral("TIPOPEDIDO"), QStringLiteral("VP")},
                                        {QStringLiteral("CODPEDIDO"), QStringLiteral("000010")},
                                        {QStringLiteral("CODPROD"), codProd},
                                        {QStringLiteral("ID_ITEM"), idItem},
                                        {QStringLiteral("DESCLIVRE"), livre}});
}

void TesteNFSe::receber(const QString& documento, const QString& numDocOrig, const QDate& vencimento, double v)
{
  inserir(QStringLiteral("DOCUREC"), {{QStringLiteral("CODEMPRESA"), QStringLiteral("01")},
                                      {QStringLiteral("TIPODOCTO"), QStringLiteral("DP")},
                                      {QStringLiteral("CODDOCTO"), documento},
                                      {QStringLiteral("CODCLIENTE"), QStringLiteral("00000001")},
                                      {QStringLiteral("NUMDOCORIG"), numDocOrig},
                                      {QStringLiteral("DT_VENCIMENTO"), vencimento},
                                      {QStringLiteral("VALORDOCTO"), v}});
}
