#include "optics/impressao/UdmImprimeReceitas.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UExecutorModal.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "optics/impressao/UFormatoReceita.h"
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

using namespace formatoreceita;

namespace {

const QString kNenhumaReceita = QStringLiteral("Nenhuma receita para imprimir.");

// The tables and columns the single-value lookups may name.
const QHash<QString, QStringList>& camposPermitidos()
{
  static const QHash<QString, QStringList> c = {
    {QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE"), QStringLiteral("NOME"), QStringLiteral("ENDERECO")}},
    {QStringLiteral("MEDICO"), {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ENDERECO"),
                                QStringLiteral("CRM")}},
    {QStringLiteral("FILIAIS"), {QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"),
                                 QStringLiteral("ENDERECO"), QStringLiteral("TELEFONE")}},
    {QStringLiteral("VENDEND"), {QStringLiteral("CODVENDEDOR"), QStringLiteral("NOME")}},
  };
  return c;
}

QList<TLinhaDados> linhasDe(TConsulta& q)
{
  QList<TLinhaDados> r;
  const QStringList nomes = q.nomesCampos();
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaDados l;
    for (int i = 0; i < nomes.size(); ++i) l.insert(nomes[i].toUpper(), q.Fields(i).Value());
    r << l;
  }
  return r;
}

QString t(const TLinhaDados& l, const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); }
double n(const TLinhaDados& l, const char* c) { return l.value(QString::fromLatin1(c)).toDouble(); }
QString d(const TLinhaDados& l, const char* c)
{
  const QVariant v = l.value(QString::fromLatin1(c));
  if (v.isNull()) return {};
  return FData(v.toDateTime().isValid() ? v.toDateTime().date() : v.toDate());
}

// A degree of the memory table ("##,##0.00"); empty when not informed.
QString grau(double v) { return v == kGrauNaoInformado ? QString() : FDecimal(v); }

} // namespace

// ---------------------------------------------------------------- lookups

QString TdmImprimeReceitas::FBuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                                        const QString& codigo) const
{
  const QString tab = tabela.trimmed().toUpper(), col = campo.trimmed().toUpper(),
                chave = campoChave.trimmed().toUpper();
  const auto it = camposPermitidos().constFind(tab);
  if (it == camposPermitidos().cend() || !it->contains(col) || !it->contains(chave))
    throw EErro(QStringLiteral("Consulta não permitida: %1.%2").arg(tabela, campo));
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(:CODIGO AS VARCHAR(60))").arg(col, tab, chave));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString TdmImprimeReceitas::FNomeFilial(const QString& codEmpresa) const
{
  return FBuscaCampo(QStringLiteral("FILIAIS"), QStringLiteral("NOMEEMPRESA"), QStringLiteral("CODEMPRESA"),
                     codEmpresa);
}

// The lens as the printed prescription names it: product and description,
// then its grid and the grid's description ("0000 - GRADE PADRAO" for the
// standard grid); a lens without a product names nothing.
QString TdmImprimeReceitas::FProdutoImpresso(const TLenteReceita& lente) const
{
  const QString codProd = lente.CodProd.trimmed();
  if (codProd.isEmpty()) return {};
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE CODPROD = :CODPROD"));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.Open();
  const QString descricao = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
  q.Close();
  const QString codGrade = lente.CodGrade.trimmed();
  if (codGrade.isEmpty() || codGrade == u"0000")
    return codProd + QStringLiteral(" - ") + descricao + QStringLiteral(" - 0000 - GRADE PADRAO");
  return codProd + QStringLiteral(" - ") + descricao + QStringLiteral(" - ") + codGrade + QStringLiteral(" - ") +
         TReceita::FDescricaoGrade(m_conexao, codProd, codGrade).trimmed();
}

QList<TLinhaDados> TdmImprimeReceitas::PCarregaReceitas(const TColReceitas& lista) const
{
  QList<TLinhaDados> r;
  for (int k = 0; k < lista.Count(); ++k) {
    const TReceita& x = *lista.FReceita(k);
    const TItensReceita& i = x.Itens;
    TLinhaDados l;
    l[QStringLiteral("CODIGO")] = i.Codigo;
    l[QStringLiteral("CODCABRECEITAOFT")] = i.CodCabReceitaOft;
    l[QStringLiteral("CODEMPRESA")] = x.CodEmpresa;
    l[QStringLiteral("CODPEDIDO")] = x.CodPedido;
    l[QStringLiteral("NOMEFILIAL")] = x.NomeEmpresa;
    l[QStringLiteral("CODVENDEDOR")] = x.CodVendedor;
    l[QStringLiteral("NOMEVENDEDOR")] = x.NomeVendedor;
    l[QStringLiteral("NUMRECEITA")] = x.NumReceita ? QString::number(x.NumReceita) : QString();
    l[QStringLiteral("DATARECEITA")] = FData(x.DataReceita);
    l[QStringLiteral("DATAPEDIDO")] = FData(x.DataPedido);
    l[QStringLiteral("DATAPROGRAMADALAB")] = FData(x.DataProgLaboratorio);
    l[QStringLiteral("DATAENTRRECEITA")] = FData(x.DataEntregaReceita);
    l[QStringLiteral("STATUSRECEITA")] = x.CodStatusReceita + QStringLiteral(" - ") + x.StatusReceita;
    l[QStringLiteral("RECEITACANC")] = x.Cancelada ? QStringLiteral("Sim") : QStringLiteral("Não");
    l[QStringLiteral("CODCLIENTEPACIENTE")] = x.CodCliente;
    l[QStringLiteral("NOMECLIENTEPACIENTE")] =
      FBuscaCampo(QStringLiteral("CLIENTE"), QStringLiteral("NOME"), QStringLiteral("CODCLIENTE"), x.CodCliente);
    l[QStringLiteral("ENDCLIENTE")] =
      FBuscaCampo(QStringLiteral("CLIENTE"), QStringLiteral("ENDERECO"), QStringLiteral("CODCLIENTE"), x.CodCliente);
    l[QStringLiteral("CODMEDICO")] = x.CRM;
    l[QStringLiteral("NOMEMEDICO")] =
      FBuscaCampo(QStringLiteral("MEDICO"), QStringLiteral("NOME"), QStringLiteral("CODIGO"), x.CodMedico);
    l[QStringLiteral("ENDMEDICO")] =
      FBuscaCampo(QStringLiteral("MEDICO"), QStringLiteral("ENDERECO"), QStringLiteral("CODIGO"), x.CodMedico);
    l[QStringLiteral("LENTES")] = x.Lentes;
    l[QStringLiteral("TRATAMENTO")] = x.Tratamento;
    l[QStringLiteral("COR")] = x.Cor;
    l[QStringLiteral("OBSERVACAO")] = x.Observacao;
    l[QStringLiteral("BIFOCAL_MULTIFOCAL")] = i.Bifocal_Multifocal == u"S" ? QStringLiteral("Sim") : QStringLiteral("Não");
    for (TLado lado : TItensReceita::kLados) {
      const QString p = TItensReceita::prefixo(lado) + QLatin1Char('_');
      const TLenteReceita& le = i.lente(lado);
      l[p + QStringLiteral("CODPROD")] = le.CodProd;
      l[p + QStringLiteral("CODGRADE")] = le.CodGrade;
      l[p + QStringLiteral("PRODUTO")] = FProdutoImpresso(le);
      l[p + QStringLiteral("LENTEEQUILIBRIO")] = le.LenteEquilibrio == 1 ? QStringLiteral("SIM") : QStringLiteral("NÃO");
      l[p + QStringLiteral("ESFERICO")] = grau(le.Esferico);
      l[p + QStringLiteral("CILINDRICO")] = grau(le.Cilindrico);
      l[p + QStringLiteral("EIXO")] = grau(le.Eixo);
      l[p + QStringLiteral("DP")] = grau(le.Dp);
      l[p + QStringLiteral("AP")] = grau(le.Ap);
      l[p + QStringLiteral("PRISMA")] = grau(le.Prisma);
      l[p + QStringLiteral("BASEPRISMA")] = grau(le.BasePrisma);
      if (lado == TLado::LOD || lado == TLado::LOE) l[p + QStringLiteral("ADICAO")] = grau(le.Adicao);
    }
    r << l;
  }
  return r;
}

// ---------------------------------------------------------------- payments

QList<TParcelaReceita> TdmImprimeReceitas::PCarregaParcelas(const QString& codPedido, const QString& tipoPedido,
                                                            const QString& codEmpresa) const
{
  QList<TParcelaReceita> r;
  const QString documento = tipoPedido + codPedido;
  const QString pedidoDoc = documento.mid(2);
  const auto abre = [&](TConsulta& q, const QString& sql) {
    q.setSQL(sql);
    for (const QString& p : {QStringLiteral("PEDIDO"), QStringLiteral("TIPO"), QStringLiteral("EMPRESA"),
                             QStringLiteral("DOC")}) {
      if (!q.Params().FindParam(p)) continue;
      q.ParamByName(p).setAsString(p == u"PEDIDO" ? codPedido
                                   : p == u"TIPO" ? tipoPedido
                                   : p == u"EMPRESA" ? codEmpresa
                                                     : documento);
    }
    q.Open();
  };
  int contador = 0;

  // Cash less change.
  {
    TConsulta q(m_conexao);
    abre(q, QStringLiteral("SELECT VLRDINHEIRO, VLRTROCO, DT_MOVIMENTO FROM ENCEFAT WHERE CODPEDIDO = :PEDIDO AND "
                           "TIPOPEDIDO = :TIPO AND CODEMPRESA = :EMPRESA"));
    if (!q.IsEmpty()) {
      const double dinheiro = q.Fields(0).AsFloat() - q.Fields(1).AsFloat();
      if (dinheiro > 0) {
        const QDate dt = q.Fields(2).AsDateTime().date();
        r << TParcelaReceita{QStringLiteral("Dinheiro"), 1, dinheiro, dt, {}, {}, {}, codPedido, dt, {}};
        contador = 1;
      }
    }
  }
  const auto aberto = [](TConsulta& q) {
    return q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() - q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat() -
           q.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat() - q.FieldByName(QStringLiteral("VALORDESC")).AsFloat();
  };
  // Receivables without and with a covenant.
  {
    TConsulta q(m_conexao);
    abre(q, QStringLiteral("SELECT CODDOCTO, TIPODOCTO, CODEMPRESA, DT_VENCIMENTO, VALORDOCTO, VALORPAGO, "
                           "VALORDEVOL, VALORDESC FROM DOCUREC WHERE NUMDOCORIG = :DOC AND COALESCE(SITUACAO, '') "
                           "<> '2' AND COALESCE(CODVINCULO, '') = '' AND CODEMPRESA = :EMPRESA ORDER BY DT_VENCIMENTO"));
    for (q.First(); !q.Eof(); q.Next()) {
      const QDate v = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
      r << TParcelaReceita{QStringLiteral("Contas a Receber"), ++contador, aberto(q), v,
                           q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                           q.Fields(2).AsString().trimmed(), pedidoDoc, v, {}};
    }
  }
  {
    TConsulta q(m_conexao);
    abre(q, QStringLiteral("SELECT D.CODDOCTO, D.TIPODOCTO, D.CODEMPRESA, D.DT_VENCIMENTO, D.VALORDOCTO, D.VALORPAGO, "
                           "D.VALORDEVOL, D.VALORDESC, C.NOME FROM DOCUREC D LEFT JOIN CARTCON C ON C.CODIGO = "
                           "D.CODVINCULO WHERE D.NUMDOCORIG = :DOC AND COALESCE(D.CODVINCULO, '') <> '' AND "
                           "D.CODEMPRESA = :EMPRESA ORDER BY D.DT_VENCIMENTO"));
    for (q.First(); !q.Eof(); q.Next()) {
      const QDate v = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
      r << TParcelaReceita{(QStringLiteral("Convênio - ") + q.FieldByName(QStringLiteral("NOME")).AsString().trimmed()).left(50),
                           ++contador, aberto(q), v, q.Fields(0).AsString().trimmed(),
                           q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(), pedidoDoc, v, {}};
    }
  }
  // Cheques: those of the order's coupon, else those of the order's document.
  // Coupon numbers repeat from one till to another: the closing of the
  // coupon is the one of the order's own machine. Where the closings do not
  // keep the machine, only a coupon number no other till used is taken.
  {
    QString cupom, maquina;
    {
      TConsulta q(m_conexao);
      abre(q, QStringLiteral("SELECT NUMCUPOM, MAQUINA FROM PEDIDOC WHERE CODPEDIDO = :PEDIDO AND TIPOPEDIDO = :TIPO "
                             "AND CODEMPRESA = :EMPRESA AND COALESCE(FATURADO, 'N') <> 'X'"));
      if (!q.IsEmpty()) {
        cupom = q.Fields(0).AsString().trimmed();
        maquina = q.Fields(1).AsString().trimmed();
      }
    }
    TConsulta q(m_conexao);
    bool achou = false;
    if (!cupom.isEmpty()) {
      const bool porMaquina = FExisteCampo(m_conexao, QStringLiteral("ENCERRA"), QStringLiteral("MAQUINA"));
      q.setSQL(QStringLiteral("SELECT P.VLRCHEQUE, P.DT_ENTRADA, P.SACADO FROM PRETERC P WHERE P.CODEMPRESA = :EMPRESA "
                              "AND P.NUMDOCORIG IN (SELECT '56' || SUBSTRING(E.PDV FROM 3 FOR 2) || E.CUPOM FROM "
                              "ENCERRA E WHERE E.CODEMPRESA = :EMPRESA2 AND E.CUPOM = :CUPOM AND ") +
               (porMaquina ? QStringLiteral("E.MAQUINA = :MAQUINA")
                           : QStringLiteral("NOT EXISTS (SELECT 1 FROM ENCERRA O WHERE O.CODEMPRESA = E.CODEMPRESA "
                                            "AND O.CUPOM = E.CUPOM AND O.PDV <> E.PDV)")) +
               QStringLiteral(") ORDER BY P.DT_ENTRADA"));
      q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa);
      q.ParamByName(QStringLiteral("EMPRESA2")).setAsString(codEmpresa);
      q.ParamByName(QStringLiteral("CUPOM")).setAsString(cupom);
      if (porMaquina) q.ParamByName(QStringLiteral("MAQUINA")).setAsString(maquina);
      q.Open();
      achou = !q.IsEmpty();
    }
    if (!achou)
      abre(q, QStringLiteral("SELECT VLRCHEQUE, DT_ENTRADA, SACADO FROM PRETERC WHERE NUMDOCORIG = :DOC AND "
                             "CODEMPRESA = :EMPRESA ORDER BY DT_ENTRADA"));
    for (q.First(); !q.Eof(); q.Next()) {
      const QDate e = q.Fields(1).AsDateTime().date();
      r << TParcelaReceita{QStringLiteral("Cheque"), ++contador, q.Fields(0).AsFloat(), e, {}, {}, {}, codPedido, e,
                           q.Fields(2).AsString().trimmed()};
    }
  }
  // Bank payments not reversed.
  {
    TConsulta q(m_conexao);
    abre(q, QStringLiteral("SELECT VALORMOV, DATAMOV FROM MOVIBAN WHERE COALESCE(ESTORNADO, 'N') <> 'S' AND "
                           "NUMDOCORIG = :DOC AND CODEMPRESA = :EMPRESA ORDER BY DATAMOV"));
    for (q.First(); !q.Eof(); q.Next()) {
      const QDate m = q.Fields(1).AsDateTime().date();
      r << TParcelaReceita{QStringLiteral("Pagamento bancário"), ++contador, q.Fields(0).AsFloat(), m, {}, {}, {},
                           pedidoDoc, m, {}};
    }
  }
  // Receipts by payment method: a receivable already listed keeps its number.
  {
    TConsulta q(m_conexao);
    abre(q, QStringLiteral("SELECT M.CODDOCTO, M.TIPODOCTO, M.CODEMPRESA, M.VALORMOV, D.DT_VENCIMENTO, F.DESCFORMA "
                           "FROM MOVIREC M INNER JOIN DOCUREC D ON D.CODDOCTO = M.CODDOCTO AND D.TIPODOCTO = "
                           "M.TIPODOCTO AND D.CODEMPRESA = M.CODEMPRESA AND D.CODCLIENTE = M.CODCLIENTE INNER JOIN "
                           "FORPGTO F ON F.CODFORMA = M.CODFORMAPGTO WHERE M.TIPOMOV IN ('04', '05') AND "
                           "COALESCE(D.CODVINCULO, '') = '' AND D.NUMDOCORIG = :DOC AND M.CODEMPRESA = :EMPRESA "
                           "ORDER BY D.DT_VENCIMENTO"));
    for (q.First(); !q.Eof(); q.Next()) {
      const QString doc = q.Fields(0).AsString().trimmed(), tipo = q.Fields(1).AsString().trimmed(),
                    emp = q.Fields(2).AsString().trimmed();
      const auto igual = std::find_if(r.cbegin(), r.cend(), [&](const TParcelaReceita& p) {
        return p.CodDocto == doc && p.TipoDocto == tipo && p.CodEmpresa == emp;
      });
      if (igual != r.cend()) contador = igual->NumeroParcela;
      else ++contador;
      const QDate v = q.Fields(4).AsDateTime().date();
      r << TParcelaReceita{q.Fields(5).AsString().trimmed(), contador, q.Fields(3).AsFloat(), v, doc, tipo, emp,
                           pedidoDoc, v, {}};
    }
  }
  std::stable_sort(r.begin(), r.end(),
                   [](const TParcelaReceita& a, const TParcelaReceita& b) { return a.NumeroParcela < b.NumeroParcela; });
  return r;
}

// ---------------------------------------------------------------- orders

QList<TLinhaDados> TdmImprimeReceitas::FPedidos(const QString& codPedido, const QString& tipoPedido,
                                                const QString& codCliente, const QString& codEmpresa,
                                                bool semCancelados) const
{
  QString sql = QStringLiteral(
    "Select PedidoC.*, Cliente.Nome as NomeCliente, Filiais.NomeEmpresa, Filiais.Endereco as EnderecoFilial, "
    "Filiais.Telefone as TelefoneFilial, Cliente.CgcCpf as CgcCpfCliente, Cliente.Endereco as EnderecoCliente, "
    "Cliente.Dt_Nascimento as Dt_NascimentoCliente, Cliente.Celular as CelularCliente, Cliente.Cep as CepCliente, "
    "Cliente.Bairro as BairroCliente, Cidades.Cidade as CidadeCliente, Cliente.Estado as EstadoCliente, "
    "Vendend.Nome as NomeVendedor, StatusPedido.Descricao as DescStatusPedido, "
    "MaxValue(0, Coalesce((Select Sum(D.ValorPago) From DocuRec D Where D.NumDocOrig = PedidoC.TipoPedido || "
    "PedidoC.CodPedido And D.Situacao In ('2', '3') And D.CodEmpresa = PedidoC.CodEmpresa), 0)) + "
    "Coalesce(EnceFat.VlrDinheiro, 0) - Coalesce(EnceFat.VlrTroco, 0) as ValorPago "
    "From PedidoC Inner Join Cliente On Cliente.CodCliente = PedidoC.CodCliente "
    "Inner Join Filiais On Filiais.CodEmpresa = PedidoC.CodEmpresa "
    "Left Join Cidades On Cidades.CodCidade = Cliente.CodCidade "
    "Left Join Vendend On Vendend.CodVendedor = PedidoC.CodVendedor "
    "Left Join EnceFat On EnceFat.CodPedido = PedidoC.CodPedido And EnceFat.TipoPedido = PedidoC.TipoPedido And "
    "EnceFat.CodEmpresa = PedidoC.CodEmpresa "
    "Left Join StatusPedido On StatusPedido.Codigo = PedidoC.CodStatusPedido "
    "Where 1 = 1");
  if (semCancelados) sql += QStringLiteral(" And Coalesce(PedidoC.Faturado, 'N') <> 'X'");
  if (!codPedido.isEmpty()) sql += QStringLiteral(" And PedidoC.CodPedido = :PEDIDO");
  if (!tipoPedido.isEmpty()) sql += QStringLiteral(" And PedidoC.TipoPedido = :TIPO");
  if (!codCliente.isEmpty()) sql += QStringLiteral(" And PedidoC.CodCliente = :CLIENTE");
  if (!codEmpresa.isEmpty()) sql += QStringLiteral(" And PedidoC.CodEmpresa = :EMPRESA");
  TConsulta q(m_conexao);
  q.setSQL(sql + QStringLiteral(" Order By PedidoC.CodEmpresa, PedidoC.CodPedido"));
  if (!codPedido.isEmpty()) q.ParamByName(QStringLiteral("PEDIDO")).setAsString(codPedido);
  if (!tipoPedido.isEmpty()) q.ParamByName(QStringLiteral("TIPO")).setAsString(tipoPedido);
  if (!codCliente.isEmpty()) q.ParamByName(QStringLiteral("CLIENTE")).setAsString(codCliente);
  if (!codEmpresa.isEmpty()) q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa);
  q.Open();
  return linhasDe(q);
}

QList<TLinhaDados> TdmImprimeReceitas::FItens(const QString& codPedido, const QString& tipoPedido,
                                              const QString& codEmpresa, bool soNaoCancelados) const
{
  TConsulta q(m_conexao);
  q.setSQL(QString::fromUtf8(
    "Select PedidoI.*, Produto.CodFamilia, Case TipoVenda.UsarPreco When 2 Then Produto.Preco2 When 3 Then "
    "Produto.Preco3 When 4 Then Produto.Preco4 Else Produto.Preco End as PrecoProduto, Familia.Descricao as "
    "DescrFamilia From PedidoI Inner Join Produto On Produto.CodProd = PedidoI.CodProd "
    "Inner Join PedidoC On PedidoC.CodPedido = PedidoI.CodPedido And PedidoC.TipoPedido = PedidoI.TipoPedido And "
    "PedidoC.CodEmpresa = PedidoI.CodEmpresa And (Coalesce(Trim(PedidoI.CodCliente), '') = '' Or "
    "PedidoI.CodCliente = PedidoC.CodCliente) "
    "Left Join TipoVenda On TipoVenda.CodTVenda = PedidoC.CodTVenda "
    "Left Join Familia On Familia.Codigo = Produto.CodFamilia "
    "Where PedidoI.CodPedido = :PEDIDO And PedidoI.TipoPedido = :TIPO And PedidoI.CodEmpresa = :EMPRESA "
    "And Coalesce(PedidoC.Faturado, 'N') <> 'X' ") +
    (soNaoCancelados ? QStringLiteral("And Coalesce(PedidoI.Cancelado, 'N') = 'N' ") : QString()) +
    QStringLiteral("Order By PedidoI.Sequencia"));
  q.ParamByName(QStringLiteral("PEDIDO")).setAsString(codPedido);
  q.ParamByName(QStringLiteral("TIPO")).setAsString(tipoPedido);
  q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa);
  q.Open();
  return linhasDe(q);
}

QList<TReceita*> TdmImprimeReceitas::FPedidosDaLista(const TColReceitas& lista, bool seguidos) const
{
  // Each distinct order once or, with seguidos, once for each run of its
  // prescriptions that follow each other in the list (the same order further
  // down is read again).
  QList<TReceita*> r;
  QSet<QString> vistos;
  QString anterior;
  for (int k = 0; k < lista.Count(); ++k) {
    TReceita* x = lista.FReceita(k);
    const QString chave = x->CodEmpresa + '|' + x->TipoPedido + '|' + x->CodPedido;
    if (seguidos ? (k > 0 && chave == anterior) : vistos.contains(chave)) continue;
    vistos.insert(chave);
    anterior = chave;
    r << x;
  }
  return r;
}

// ---------------------------------------------------------------- text prints

void TdmImprimeReceitas::PTextoReceita(TLinhasTexto& l, const TReceita& r, bool vigilancia) const
{
  const QString nomeCliente =
    FBuscaCampo(QStringLiteral("CLIENTE"), QStringLiteral("NOME"), QStringLiteral("CODCLIENTE"), r.CodCliente);
  const QString nomeMedico =
    FBuscaCampo(QStringLiteral("MEDICO"), QStringLiteral("NOME"), QStringLiteral("CODIGO"), r.CodMedico).left(21);
  const QString status = QStringLiteral("Status da Receita: ") + r.CodStatusReceita + QStringLiteral(" - ") +
                         r.StatusReceita;
  const QString cancelada = r.Cancelada ? QStringLiteral("Sim") : QStringLiteral("Nao");
  if (!vigilancia) {
    l.texto(QStringLiteral("N. Venda: "), 0);
    l.texto(r.CodPedido, 10);
    if (r.NumReceita != 0) {
      l.texto(QStringLiteral("N. Receita: "), 22);
      l.texto(QString::number(r.NumReceita), 35);
    }
    l.texto(QStringLiteral("Filial: "), 60);
    l.fim(r.CodEmpresa + QStringLiteral(" - ") + FNomeFilial(r.CodEmpresa), 69);
    l.texto(QStringLiteral("Vendedor: "), 0);
    l.fim(r.CodVendedor + QStringLiteral(" - ") + r.NomeVendedor, 10);
    l.fim(QStringLiteral("Data Programada: ") + FData(r.DataProgLaboratorio));
    l.texto(status, 0);
    l.texto(QStringLiteral("Receita Cancelada: "), 60);
    l.fim(cancelada, 79);
    l.fim(QStringLiteral("Cliente (Paciente): ") + r.CodCliente + QStringLiteral(" - ") + nomeCliente);
    l.texto(QStringLiteral("Medico: ") + r.CRM + QStringLiteral(" - ") + nomeMedico, 0);
    l.fim(QStringLiteral("Data Receita: ") + FData(r.DataReceita), 60);
    l.fim(r.Itens.Bifocal_Multifocal == u"S" ? QStringLiteral("Bifocal/Multifocal: Sim")
                                             : QStringLiteral("Bifocal/Multifocal: Não"));
    l.traco();
  } else {
    l.texto(QStringLiteral("N. Receita: "), 0);
    l.texto(r.NumReceita ? QString::number(r.NumReceita) : QString(), 13);
    l.texto(QStringLiteral("Data Pedido: ") + FData(r.DataPedido), 22);
    l.texto(QStringLiteral("Filial: "), 60);
    l.fim(r.CodEmpresa + QStringLiteral(" - ") + r.NomeEmpresa, 69);
    l.fim(QStringLiteral("Data Entrega Receita: ") + FData(r.DataEntregaReceita));
    l.texto(status, 0);
    l.texto(QStringLiteral("Receita Cancelada: "), 60);
    l.fim(cancelada, 79);
    l.fim(QStringLiteral("Data Receita: ") + FData(r.DataReceita));
    l.fim(QStringLiteral("Cliente (Paciente): ") + r.CodCliente + QStringLiteral(" - ") + nomeCliente);
    l.fim(QStringLiteral("Endereço: ") +
          FBuscaCampo(QStringLiteral("CLIENTE"), QStringLiteral("ENDERECO"), QStringLiteral("CODCLIENTE"), r.CodCliente));
    l.fim(QStringLiteral("Médico: ") + r.CRM + QStringLiteral(" - ") + nomeMedico);
    l.fim(QStringLiteral("Endereço: ") +
          FBuscaCampo(QStringLiteral("MEDICO"), QStringLiteral("ENDERECO"), QStringLiteral("CODIGO"), r.CodMedico));
  }
  l.traco();
  l.fim(QStringLiteral("|           | Esf. |  Cil.   |  Eixo  |  Dp     |  Ap     |  Prisma  |  Ad     | Equil.  |"));
  l.traco();
  const struct {
    TLado lado;
    const char* rotulo;
  } lentes[] = {{TLado::LOD, "| Longe  |OD|"}, {TLado::LOE, "| Longe  |OE|"}, {TLado::POD, "| Perto  |OD|"},
                {TLado::POE, "| Perto  |OE|"}};
  for (const auto& x : lentes) {
    const TLenteReceita& le = r.Itens.lente(x.lado);
    const bool longe = x.lado == TLado::LOD || x.lado == TLado::LOE;
    l.fim(QStringLiteral("|Produto    |") + FProdutoLente(le.Produto));
    l.fim(QString::fromLatin1(x.rotulo) + FEsferico(le.Esferico) + QStringLiteral("| ") + FEsferico(le.Cilindrico) +
          QStringLiteral("  |") + FEixo(le.Eixo) + QStringLiteral("  | ") + FSimples(le.Dp) + QStringLiteral("  | ") +
          FSimples(le.Ap) + QStringLiteral("  |  ") + FSimples(le.Prisma) + QStringLiteral("  | ") +
          (longe ? FAdicao(le.Adicao) : QString(6, QLatin1Char(' '))) + QStringLiteral("  |  ") +
          FEquilibrio(le.LenteEquilibrio, !le.CodProd.isEmpty()) + QStringLiteral("    |"));
    l.traco();
  }
  l.vazia();
  l.texto(QStringLiteral("Tratamento: ") + r.Tratamento, 0);
  l.fim(QStringLiteral("Cor: ") + r.Cor, 40);
  l.fim(QStringLiteral("Observacao: ") + r.Observacao);
  l.vazia();
  l.traco();
  l.vazia();
}

QStringList TdmImprimeReceitas::FTextoReceitas(const TColReceitas& lista, bool vigilancia) const
{
  TLinhasTexto l(120);
  l.fim(QStringLiteral("Receitas: "));
  l.vazia();
  for (int k = 0; k < lista.Count(); ++k) PTextoReceita(l, *lista.FReceita(k), vigilancia);
  return l.linhas();
}

QStringList TdmImprimeReceitas::FTextoTotal(const QString& codPedido, const TColReceitas& lista,
                                            const QString& codCliente, const QString& codEmpresa,
                                            const QString& tipoPedido) const
{
  TLinhasTexto l(120);
  l.fim(QStringLiteral("Venda"));
  l.traco();
  l.vazia();
  const auto pedido = [&](const TLinhaDados& p, const TColReceitas* receitas) {
    const QString ped = t(p, "CODPEDIDO"), tipo = t(p, "TIPOPEDIDO"), emp = t(p, "CODEMPRESA");
    const QString filial = emp + QStringLiteral(" - ") + FNomeFilial(emp);
    // Header.
    l.texto(QStringLiteral("Nro.Venda: "), 0);
    l.texto(ped, 13);
    l.texto(QStringLiteral("Filial: "), 62);
    l.fim(filial, 80);
    l.texto(QStringLiteral("Vendedor:  "), 0);
    l.fim((t(p, "CODVENDEDOR") + QStringLiteral(" - ") + t(p, "NOMEVENDEDOR")).left(45), 13);
    l.texto(QStringLiteral("Status do Pedido:"), 0);
    l.fim((t(p, "CODSTATUSPEDIDO") + QStringLiteral(" - ") + t(p, "DESCSTATUSPEDIDO")).left(45), 19);
    // Label and value at 0 and 13, and a second pair at 62 and 80 when given.
    const auto par = [&](const char* r1, const QString& v1, const char* r2 = nullptr, const QString& v2 = {}) {
      l.texto(QString::fromLatin1(r1), 0);
      if (!r2) {
        l.fim(v1, 13);
        return;
      }
      l.texto(v1, 13);
      l.texto(QString::fromLatin1(r2), 62);
      l.fim(v2, 80);
    };
    par("Cliente:   ", (t(p, "CODCLIENTE") + QStringLiteral(" - ") + t(p, "NOMECLIENTE")).left(37), "Dt. Nascimento: ",
        d(p, "DT_NASCIMENTOCLIENTE"));
    par("CPF/CNPJ: ", t(p, "CGCCPFCLIENTE"), "Celular: ", t(p, "CELULARCLIENTE"));
    par("Endereco: ", t(p, "ENDERECOCLIENTE"));
    par("CEP:      ", t(p, "CEPCLIENTE"), "Bairro: ", t(p, "BAIRROCLIENTE"));
    par("Cidade:   ", t(p, "CIDADECLIENTE"), "Estado: ", t(p, "ESTADOCLIENTE"));
    l.texto(QStringLiteral("Data Compra: "), 0);
    l.texto(d(p, "DATAPEDIDO"), 13);
    l.texto(QStringLiteral("Data Prev Entrega: "), 26);
    l.texto(d(p, "DATAPREVISTAENTREGA"), 45);
    l.texto(QStringLiteral("Data Entrega: "), 62);
    l.fim(d(p, "DATAENTREGARECEITA"), 80);
    // Payments.
    const QList<TParcelaReceita> parcelas = PCarregaParcelas(ped, tipo, emp);
    l.vazia();
    if (receitas) l.traco();
    l.fim(QStringLiteral("Forma de Pagamento              N. Parcela        Valor Parcela  Vencimento  Emitente "));
    for (const TParcelaReceita& x : parcelas) {
      l.texto(x.FormaPagamento.left(30), 0);
      l.texto(QString::number(x.NumeroParcela), 37);
      l.texto(FValor(x.ValorParcela), 49);
      l.texto(FData(x.Vencimento), 65);
      l.fim(x.Sacado.left(40), 77);
    }
    if (receitas) l.traco();
    l.vazia();
    l.fim(QStringLiteral("Total Pedido: ") + FDecimal(n(p, "TOTALPEDIDO")));
    l.fim(QStringLiteral("Valor Pago:   ") + FDecimal(n(p, "VALORPAGO")));
    // Items.
    l.traco();
    l.texto(QStringLiteral(" | Qtd. "), 0);
    l.texto(QStringLiteral(" | Familia.                                  |"), 8);
    l.texto(QStringLiteral(" Cod. Produto |"), 52);
    l.texto(QStringLiteral(" Preco Produto |"), 68);
    l.fim(QStringLiteral("  Preco Vendido  |"), 81);
    l.traco();
    for (const TLinhaDados& i : FItens(ped, tipo, emp, true)) {
      l.texto(QStringLiteral(" | ") + FDecimal(n(i, "QUANTIDADE")), 0);
      l.texto(QStringLiteral("| ") + t(i, "CODFAMILIA") + QStringLiteral(" - ") + t(i, "DESCRFAMILIA"), 9);
      l.texto(QStringLiteral(" | ") + t(i, "CODPROD"), 52);
      l.texto(QStringLiteral("  | ") + FValor(n(i, "PRECOPRODUTO")), 66);
      l.fim(QStringLiteral(" | ") + FValor(n(i, "PRECOUNIT")) + QStringLiteral("  |"), 82);
    }
    l.traco();
    l.vazia();
    l.fim(QStringLiteral("Observacao: ") + (receitas ? QString() : t(p, "OBSERVACAO1")));
    l.vazia();
    if (receitas) {
      // The order's prescriptions as the prescriptions print writes them
      // inside a document already started.
      l.fim(QStringLiteral("Receitas: "));
      l.vazia();
      const TColReceitas doPedido = receitas->FFiltraPorPedido(ped, tipo, emp);
      for (int k = 0; k < doPedido.Count(); ++k) PTextoReceita(l, *doPedido.FReceita(k), false);
    }
    // Footer.
    l.traco();
    l.texto(QStringLiteral("N.Venda: "), 0);
    l.texto(ped, 14);
    l.texto(QStringLiteral("Data Entrega: "), 40);
    l.fim(d(p, "DATAENTREGARECEITA"), 50);
    l.texto(QStringLiteral("Cliente: "), 0);
    l.fim(t(p, "CODCLIENTE") + QStringLiteral(" - ") + t(p, "NOMECLIENTE"), 14);
    l.texto(QStringLiteral("Filial: "), 0);
    l.texto(filial.left(30), 14);
    l.texto(QStringLiteral("Vendedor: "), 40);
    l.fim((t(p, "CODVENDEDOR") + QStringLiteral(" - ") + t(p, "NOMEVENDEDOR")).left(30), 50);
    l.texto(QStringLiteral("Total Pedido: "), 0);
    l.texto(FDecimal(n(p, "TOTALPEDIDO")), 14);
    l.texto(QStringLiteral("Valor Pago: "), 40);
    l.fim(FDecimal(n(p, "VALORPAGO")));
    l.vazia();
    l.texto(QStringLiteral("Filial: "), 0);
    l.fim(filial, 14);
    l.texto(QStringLiteral("Endereco: "), 0);
    l.fim(emp + QStringLiteral(" - ") + t(p, "ENDERECOFILIAL"), 14);
    l.texto(QStringLiteral("Fone: "), 0);
    l.fim(t(p, "TELEFONEFILIAL"), 14);
    l.igual();
  };
  if (lista.Count() == 0) {
    for (const TLinhaDados& p : FPedidos(codPedido, tipoPedido, codCliente, codEmpresa)) pedido(p, nullptr);
  } else {
    // Each order of the list once, with its own items, payments and prescriptions.
    for (TReceita* r : FPedidosDaLista(lista))
      for (const TLinhaDados& p : FPedidos(r->CodPedido, r->TipoPedido, {}, r->CodEmpresa)) pedido(p, &lista);
  }
  return l.linhas();
}

// ---------------------------------------------------------------- engine

TdmImprimeReceitas::TdmImprimeReceitas(TConexaoBanco* conexao) : m_conexao(conexao) {}

TdmImprimeReceitas::~TdmImprimeReceitas() = default;

TPrintFast* TdmImprimeReceitas::motor()
{
  if (!m_motor) m_motor = std::make_unique<TPrintFast>();
  return m_motor.get();
}

void TdmImprimeReceitas::PImprimeLinhas(const QString& chave, const std::function<QStringList()>& linhas)
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(chave);
  tela->ShowModal();
  if (OpcaoImpressao == u"C") return;
  // The data is read once a destination is chosen, before the engine starts.
  const QStringList texto = linhas();
  TPrintFast& m = *motor();
  m.setObjectName(chave);
  if (OpcaoImpressao == u"V") m.SetPreview(true);
  else if (OpcaoImpressao == u"I") m.SetPreview(false);
  m.PageWidth = 120;
  m.PageHeader = true;
  if (!FConfiguraImpressao(&m, chave)) return;
  m.LineNumber = m.LinesHeader;
  for (const QString& l : texto) m.PrintText({}, l, 0, true);
  m.NewPage();
  m.EndDoc();
}

void TdmImprimeReceitas::PImprimeReceitasTexto(TConexaoBanco* conexao, const TColReceitas& lista, bool documento,
                                               bool vigilancia)
{
  PAtribuiConexao(conexao);
  if (lista.Count() == 0) {
    if (documento) TMessageUtil::FAlerta(kNenhumaReceita);
    return;
  }
  PImprimeLinhas(QStringLiteral("dmReceit"), [&] { return FTextoReceitas(lista, vigilancia); });
}

void TdmImprimeReceitas::PImprimeTotalTexto(TConexaoBanco* conexao, const QString& codPedido,
                                            const TColReceitas& lista, const QString& codCliente,
                                            const QString& codEmpresa, const QString& tipoPedido)
{
  PAtribuiConexao(conexao);
  PImprimeLinhas(QStringLiteral("ReceitaTotal"),
                 [&] { return FTextoTotal(codPedido, lista, codCliente, codEmpresa, tipoPedido); });
}

// ---------------------------------------------------------------- graphic prints

QStringList TPaginaReceita::textos() const
{
  QStringList r;
  for (const auto& i : Itens)
    if (!i.Texto.isEmpty()) r << i.Texto;
  return r;
}

namespace {

constexpr double kLargura = 210, kAltura = 297, kMargem = 10, kLinha = 4.5;

// Places texts on pages, a new page when the next line would not fit.
class TMontaPaginas {
public:
  QList<TPaginaReceita> paginas;
  double y = kAltura; // forces the first page
  void novaPagina()
  {
    paginas << TPaginaReceita{};
    y = kMargem;
  }
  void garante(double altura)
  {
    if (y + altura > kAltura - kMargem) novaPagina();
  }
  void texto(double x, const QString& t, bool negrito = false, double largura = 0, double fonte = 8)
  {
    garante(kLinha);
    paginas.last().Itens << TItemPaginaReceita{QRectF(kMargem + x, y, largura > 0 ? largura : kLargura - 2 * kMargem - x, kLinha),
                                               t, negrito, false, fonte};
  }
  void linha()
  {
    garante(kLinha);
    paginas.last().Itens << TItemPaginaReceita{QRectF(kMargem, y + 1, kLargura - 2 * kMargem, 0), {}, false, true, 8};
    y += 2;
  }
  void desce(double quanto = kLinha) { y += quanto; }
};

void blocoReceita(TMontaPaginas& m, const TLinhaDados& r, bool vigilancia)
{
  m.garante(12 * kLinha);
  m.texto(0, QStringLiteral("Receita N. ") + t(r, "NUMRECEITA"), true, 60);
  m.texto(60, QStringLiteral("Data Receita: ") + t(r, "DATARECEITA"), false, 60);
  m.texto(120, QStringLiteral("Status: ") + t(r, "STATUSRECEITA"), false, 70);
  m.desce();
  m.texto(0, QStringLiteral("Paciente: ") + t(r, "CODCLIENTEPACIENTE") + QStringLiteral(" - ") +
               t(r, "NOMECLIENTEPACIENTE"));
  m.desce();
  m.texto(0, QStringLiteral("Médico: CRM ") + t(r, "CODMEDICO") + QStringLiteral(" - ") + t(r, "NOMEMEDICO"), false, 120);
  m.texto(120, QStringLiteral("Cancelada: ") + t(r, "RECEITACANC"), false, 70);
  m.desce();
  if (vigilancia) {
    m.texto(0, QStringLiteral("Endereço do paciente: ") + t(r, "ENDCLIENTE"));
    m.desce();
    m.texto(0, QStringLiteral("Endereço do médico: ") + t(r, "ENDMEDICO"));
    m.desce();
  }
  m.texto(0, QStringLiteral("Bifocal/Multifocal: ") + t(r, "BIFOCAL_MULTIFOCAL"), false, 80);
  m.texto(80, QStringLiteral("Entrega: ") + t(r, "DATAENTRRECEITA"), false, 50);
  m.desce();
  static const char* const cabec[] = {"Lente", "Esf.", "Cil.", "Eixo", "DP", "AP", "Prisma", "Base", "Ad.", "Equil."};
  static const double xs[] = {0, 25, 42, 59, 74, 89, 104, 121, 138, 155};
  for (int c = 0; c < 10; ++c) m.texto(xs[c], QString::fromLatin1(cabec[c]), true, 17);
  m.desce();
  const struct {
    const char* p;
    const char* rotulo;
  } lentes[] = {{"LOD_", "Longe OD"}, {"LOE_", "Longe OE"}, {"POD_", "Perto OD"}, {"POE_", "Perto OE"}};
  for (const auto& le : lentes) {
    const QString p = QString::fromLatin1(le.p);
    const auto v = [&](const char* c) { return r.value(p + QString::fromLatin1(c)).toString(); };
    const QString valores[] = {QString::fromLatin1(le.rotulo), v("ESFERICO"), v("CILINDRICO"), v("EIXO"), v("DP"),
                               v("AP"), v("PRISMA"), v("BASEPRISMA"), v("ADICAO"), v("LENTEEQUILIBRIO")};
    for (int c = 0; c < 10; ++c) m.texto(xs[c], valores[c], c == 0, 17);
    m.desce();
    if (!v("PRODUTO").isEmpty()) {
      m.texto(25, v("PRODUTO"), false, 0, 7);
      m.desce();
    }
  }
  m.texto(0, QStringLiteral("Tratamento: ") + t(r, "TRATAMENTO"), false, 100);
  m.texto(100, QStringLiteral("Cor: ") + t(r, "COR"), false, 90);
  m.desce();
  m.texto(0, QStringLiteral("Observação: ") + t(r, "OBSERVACAO"));
  m.desce();
  m.linha();
}

} // namespace

QVariantMap TdmImprimeReceitas::FParametrosParcial(const TColReceitas& lista, bool vigilancia) const
{
  if (lista.Count() == 0) return {};
  const TReceita& x = *lista.FReceita(0);
  return {{QStringLiteral("NroVenda"), x.CodPedido},
          {QStringLiteral("Filial"), x.CodEmpresa + QStringLiteral(" - ") + FNomeFilial(x.CodEmpresa)},
          {QStringLiteral("Vendedor"), x.CodVendedor + QStringLiteral(" - ") + x.NomeVendedor},
          {QStringLiteral("Lentes"), x.Lentes},
          {QStringLiteral("Tratamento"), x.Tratamento},
          {QStringLiteral("Cor"), x.Cor},
          {QStringLiteral("Observacao"), x.Observacao},
          {QStringLiteral("ClientePaciente"), x.CodClientePedido + QStringLiteral(" - ") + x.NomeClientePedido},
          {QStringLiteral("Vigilancia"), vigilancia ? QStringLiteral("S") : QStringLiteral("N")}};
}

QList<TPaginaReceita> TdmImprimeReceitas::FPaginasParcial(const TColReceitas& lista, bool vigilancia) const
{
  TMontaPaginas m;
  const QList<TLinhaDados> receitas = PCarregaReceitas(lista);
  if (receitas.isEmpty()) return m.paginas;
  // The print's header: its parameters, all of the first prescription.
  const QVariantMap p = FParametrosParcial(lista, vigilancia);
  const auto par = [&](const char* nome) { return p.value(QString::fromLatin1(nome)).toString(); };
  m.novaPagina();
  m.texto(0, par("Vigilancia") == u"S" ? QStringLiteral("Receita (vigilância)") : QStringLiteral("Receita"), true, 0,
          11);
  m.desce(6);
  m.texto(0, QStringLiteral("N. Venda: ") + par("NroVenda"), false, 60);
  m.texto(60, QStringLiteral("Filial: ") + par("Filial"));
  m.desce();
  m.texto(0, QStringLiteral("Vendedor: ") + par("Vendedor"), false, 100);
  m.texto(100, QStringLiteral("Cliente: ") + par("ClientePaciente"));
  m.desce();
  m.linha();
  // One section per row of the prescriptions table, with its own order.
  for (const TLinhaDados& r : receitas) {
    m.garante(14 * kLinha);
    m.texto(0, QStringLiteral("Venda: ") + t(r, "CODPEDIDO"), true, 60);
    m.texto(60, QStringLiteral("Filial: ") + t(r, "CODEMPRESA") + QStringLiteral(" - ") + t(r, "NOMEFILIAL"), false,
            70);
    m.texto(130, QStringLiteral("Vendedor: ") + t(r, "CODVENDEDOR") + QStringLiteral(" - ") + t(r, "NOMEVENDEDOR"));
    m.desce();
    blocoReceita(m, r, par("Vigilancia") == u"S");
  }
  return m.paginas;
}

QList<TPaginaReceita> TdmImprimeReceitas::FPaginasTotal(const QString& codPedido, const TColReceitas& lista,
                                                        const QString& codCliente, const QString& codEmpresa,
                                                        const QString& tipoPedido) const
{
  TMontaPaginas m;
  const QByteArray logo = FLogomarca();
  QList<TLinhaDados> pedidos;
  // Without prescriptions, the given order as it is (a cancelled one too).
  if (lista.Count() == 0) pedidos = FPedidos(codPedido, tipoPedido, {}, codEmpresa, false);
  else
    for (TReceita* r : FPedidosDaLista(lista, true)) pedidos << FPedidos(r->CodPedido, r->TipoPedido, {}, r->CodEmpresa);
  for (const TLinhaDados& p : pedidos) {
    const QString ped = t(p, "CODPEDIDO"), tipo = t(p, "TIPOPEDIDO"), emp = t(p, "CODEMPRESA");
    m.novaPagina();
    if (!logo.isEmpty()) {
      m.paginas.last().Itens << TItemPaginaReceita{QRectF(kLargura - kMargem - 40, kMargem, 40, 15), {}, false, false, 8,
                                                   logo};
    }
    m.texto(0, QStringLiteral("Venda ") + ped, true, 0, 11);
    m.desce(6);
    m.texto(0, QStringLiteral("Filial: ") + emp + QStringLiteral(" - ") + t(p, "NOMEEMPRESA"), false, 110);
    m.texto(110, QStringLiteral("Fone: ") + t(p, "TELEFONEFILIAL"));
    m.desce();
    m.texto(0, QStringLiteral("Cliente: ") + t(p, "CODCLIENTE") + QStringLiteral(" - ") + t(p, "NOMECLIENTE"), false, 110);
    m.texto(110, QStringLiteral("CPF/CNPJ: ") + t(p, "CGCCPFCLIENTE"));
    m.desce();
    m.texto(0, QStringLiteral("Endereço: ") + t(p, "ENDERECOCLIENTE") + QStringLiteral(" - ") + t(p, "BAIRROCLIENTE") +
                 QStringLiteral(" - ") + t(p, "CIDADECLIENTE") + QStringLiteral("/") + t(p, "ESTADOCLIENTE"));
    m.desce();
    m.texto(0, QStringLiteral("Vendedor: ") + t(p, "CODVENDEDOR") + QStringLiteral(" - ") + t(p, "NOMEVENDEDOR"), false, 110);
    m.texto(110, QStringLiteral("Data: ") + d(p, "DATAPEDIDO"));
    m.desce();
    m.linha();
    m.texto(0, QStringLiteral("Qtd."), true, 20);
    m.texto(20, QStringLiteral("Família"), true, 80);
    m.texto(100, QStringLiteral("Produto"), true, 25);
    m.texto(125, QStringLiteral("Preço Produto"), true, 30);
    m.texto(158, QStringLiteral("Preço Vendido"), true, 30);
    m.desce();
    for (const TLinhaDados& i : FItens(ped, tipo, emp, false)) {
      m.texto(0, FDecimal(n(i, "QUANTIDADE")), false, 20);
      m.texto(20, t(i, "CODFAMILIA") + QStringLiteral(" - ") + t(i, "DESCRFAMILIA"), false, 80);
      m.texto(100, t(i, "CODPROD"), false, 25);
      m.texto(125, FDecimal(n(i, "PRECOPRODUTO")), false, 30);
      m.texto(158, FDecimal(n(i, "PRECOUNIT")), false, 30);
      m.desce();
    }
    m.linha();
    m.texto(0, QStringLiteral("Forma de Pagamento"), true, 70);
    m.texto(70, QStringLiteral("Parcela"), true, 20);
    m.texto(90, QStringLiteral("Valor"), true, 30);
    m.texto(120, QStringLiteral("Vencimento"), true, 30);
    m.texto(150, QStringLiteral("Emitente"), true, 40);
    m.desce();
    for (const TParcelaReceita& x : PCarregaParcelas(ped, tipo, emp)) {
      m.texto(0, x.FormaPagamento, false, 70);
      m.texto(70, QString::number(x.NumeroParcela), false, 20);
      m.texto(90, FDecimal(x.ValorParcela), false, 30);
      m.texto(120, FData(x.Vencimento), false, 30);
      m.texto(150, x.Sacado, false, 40);
      m.desce();
    }
    m.texto(0, QStringLiteral("Total Pedido: ") + FDecimal(n(p, "TOTALPEDIDO")), true, 90);
    m.texto(90, QStringLiteral("Valor Pago: ") + FDecimal(n(p, "VALORPAGO")), true);
    m.desce();
    m.linha();
    if (lista.Count() > 0) {
      // The order's prescriptions of the list, the newest first.
      const TColReceitas filtradas = lista.FFiltraPorPedido(ped, tipo, emp);
      QList<int> ordem;
      for (int k = 0; k < filtradas.Count(); ++k) ordem << k;
      std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return filtradas.FReceita(a)->DataReceita > filtradas.FReceita(b)->DataReceita;
      });
      TColReceitas doPedido;
      for (int k : ordem) doPedido.FAdiciona(filtradas.FItem(k));
      const QList<TLinhaDados> linhas = PCarregaReceitas(doPedido);
      for (const TLinhaDados& r : linhas) blocoReceita(m, r, false);
    }
  }
  return m.paginas;
}

bool TdmImprimeReceitas::FPinta(const QList<TPaginaReceita>& paginas, QPagedPaintDevice* dispositivo)
{
  if (auto* impressora = dynamic_cast<QPrinter*>(dispositivo)) impressora->setFullPage(true);
  dispositivo->setPageLayout(
    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter pintor;
  if (!pintor.begin(dispositivo)) return false;
  const double px = dispositivo->logicalDpiX() / 25.4;
  for (int k = 0; k < paginas.size(); ++k) {
    if (k > 0 && !dispositivo->newPage()) return false;
    for (const TItemPaginaReceita& i : paginas[k].Itens) {
      const QRectF r(i.Area.x() * px, i.Area.y() * px, i.Area.width() * px, i.Area.height() * px);
      if (!i.Imagem.isEmpty()) {
        QImage imagem;
        if (imagem.loadFromData(i.Imagem)) {
          const QSizeF tamanho = QSizeF(imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
          pintor.drawImage(QRectF(r.topLeft(), tamanho), imagem);
        }
        continue;
      }
      if (i.Linha) {
        pintor.setPen(QPen(Qt::black, std::max(1.0, 0.2 * px)));
        pintor.drawLine(r.topLeft(), r.topRight());
        continue;
      }
      QFont f(QStringLiteral("Arial"));
      f.setPointSizeF(i.TamanhoFonte);
      f.setBold(i.Negrito);
      pintor.setFont(f);
      pintor.setPen(Qt::black);
      pintor.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, i.Texto);
    }
  }
  return pintor.end();
}

bool TdmImprimeReceitas::FGravaPdf(const QList<TPaginaReceita>& paginas, const QString& caminho)
{
  const QString temporario = caminho + QStringLiteral(".tmp");
  QFile::remove(temporario);
  bool ok = false;
  {
    QPdfWriter pdf(temporario);
    pdf.setResolution(300);
    pdf.setTitle(QStringLiteral("Impressão de receitas"));
    ok = FPinta(paginas, &pdf);
  }
  if (!ok || !QFileInfo(temporario).size()) {
    QFile::remove(temporario);
    return false;
  }
  QFile::remove(caminho);
  return QFile::rename(temporario, caminho);
}

QByteArray TdmImprimeReceitas::FLogomarca() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("select parapdv.logomarca from parapdv"));
  q.Open();
  if (q.IsEmpty()) return {};
  const QString arquivo = q.Fields(0).AsString().trimmed();
  if (arquivo.isEmpty()) return {};
  const QFileInfo info(arquivo);
  constexpr qint64 kMaximo = 2 * 1024 * 1024;
  if (!info.isFile() || info.size() > kMaximo) return {};
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray dados = f.read(kMaximo);
  // Only an image the program can read is taken.
  QBuffer b;
  b.setData(dados);
  QImageReader leitor(&b);
  return leitor.canRead() ? dados : QByteArray();
}

namespace {

// The engine's own choice of preview, printer or file: a print preview that prints or saves a PDF.
void mostraPaginas(const QList<TPaginaReceita>& paginas, QWidget* pai)
{
  QPrinter impressora(QPrinter::HighResolution);
  QPrintPreviewDialog previa(&impressora, pai);
  previa.setWindowTitle(QStringLiteral("Impressão de receitas"));
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                   [&paginas](QPrinter* p) { TdmImprimeReceitas::FPinta(paginas, p); });
  TExecutorModal::FExecuta(&previa);
}

} // namespace

void TdmImprimeReceitas::PImprimeParcialGrafica(TConexaoBanco* conexao, const TColReceitas& lista, bool vigilancia,
                                                QWidget* pai)
{
  if (lista.Count() == 0) {
    TMessageUtil::FAlerta(kNenhumaReceita);
    return;
  }
  PAtribuiConexao(conexao);
  mostraPaginas(FPaginasParcial(lista, vigilancia), pai);
}

void TdmImprimeReceitas::PImprimeTotalGrafica(TConexaoBanco* conexao, const QString& codPedido,
                                              const TColReceitas& lista, const QString& codCliente,
                                              const QString& codEmpresa, const QString& tipoPedido, QWidget* pai)
{
  PAtribuiConexao(conexao);
  mostraPaginas(FPaginasTotal(codPedido, lista, codCliente, codEmpresa, tipoPedido), pai);
}
