#pragma once
// The product search of the lookup windows: a small module of its own, apart
// from TProduto and the product data access. It turns a typed text into one
// product code (and grid entry), reads a grid's bar code and shows a
// product's photo. Every statement runs on the connection the caller passes;
// the results are plain objects owned by the caller. Database errors pass to
// the caller.
//
// Its grid list is not the grids' list of the product model (::TColGrade):
// the two live in different namespaces and must stay apart.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class TConexaoBanco;
class TQueryBdeDbExpress;

namespace pesquisaproduto {

// Base of the search classes: the connection, not owned.
class TClassDAO {
public:
  explicit TClassDAO(TConexaoBanco* conexao) : FConexao(conexao) {}
  virtual ~TClassDAO() = default;

protected:
  TConexaoBanco* FConexao;
};

// The kinds of the three product-search keys of PARAPESQ: 1 product code,
// 2 reference, 3 manufacturer reference, 0 none; read on creation.
class TClassParaPesq : public TClassDAO {
public:
  explicit TClassParaPesq(TConexaoBanco* conexao);
  // "Código Produto" 1, "Referência" 2, "Referência Fabricante" 3, any other
  // caption beginning with "Ref" 2, anything else 0.
  static int FTipoChave(const QString& legenda);

  int Chave1 = 0, Chave2 = 0, Chave3 = 0;
};

// One grid entry of a found product; the code is kept zero-filled to 4
// characters when it is not blank.
class TClassGrade {
public:
  const QString& GetCodGrade() const { return FCodGrade; }
  void SetCodGrade(const QString& v);
  QString Descricao;

private:
  QString FCodGrade;
};

// The grid entries of a found product; the list owns them.
class TColGrade {
public:
  int Count() const { return int(FItens.size()); }
  TClassGrade* Items(int indice) const { return FItens.at(size_t(indice)).get(); }
  TClassGrade* Adiciona();

private:
  std::vector<std::unique_ptr<TClassGrade>> FItens;
};

// What a search found. The code is kept zero-filled to 6 characters when it
// is not blank. `Referencia`: what matched besides the code (reference,
// manufacturer reference, grid or unit-of-sale bar code). `TipoPesquisa`: 1
// code, 2 reference, 3 manufacturer reference, 4 unit-of-sale bar code, 0
// otherwise. `Encontrado`: set by every way that finds the product.
class TClassProdutoBase {
public:
  virtual ~TClassProdutoBase() = default;
  const QString& GetCodProd() const { return FCodProd; }
  void SetCodProd(const QString& v);

  QString Descricao, Referencia, UnidadeEnt, UnidadeSaida, TipoProd;
  bool Ativo = false, Bloqueado = false, Encontrado = false;
  int TipoPesquisa = 0;

private:
  QString FCodProd;
};

class TClassProdutoBaseComGrade : public TClassProdutoBase {
public:
  TColGrade Grades;
};

// Which products a branch sees: 1 (PARACAD.CODEMPRESAPROD "S") the codes
// beginning with the current branch code, 2 ("M") all, 3 ("E") the codes
// beginning with its second character; none: all.
enum class TModoProprietario { Nenhum, Empresa, Matriz, SegundoCaractere };

class TClassProdutoDAO : public TClassDAO {
public:
  using TClassDAO::TClassDAO;

  // The search of the lookup window; never none (`Encontrado` tells).
  static std::unique_ptr<TClassProdutoBaseComGrade> FBuscaProdutoComGrade(TConexaoBanco* conexao,
                                                                         const QString& codigo, bool somenteCodBarra,
                                                                         bool ignorarModoProprietario);
  // The bar code of the product's grid; empty when that grid does not exist.
  static QString FBuscaCodBarraGrade(TConexaoBanco* conexao, const QString& codProd, const QString& codGrade);

  // The configured keys, then the short "P"/"S" code, the code, the grid bar
  // code and the unit-of-sale bar code.
  std::unique_ptr<TClassProdutoBaseComGrade> FBuscaProduto(const QString& codigo, bool somenteCodBarra,
                                                           TModoProprietario modoPadrao,
                                                           bool ignorarModoProprietario);

  // The single searches: each upper-cases the text, does nothing for a blank
  // one, and on a hit fills the result from the first row.
  bool FBuscaPorCodigo(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo);
  bool FBuscaPorReferencia(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo);
  bool FBuscaPorRefFabricante(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo);
  bool FBuscaPorCodBarraUnidade(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo);
  bool FBuscaPorCodBarraGrade(const QString& codigo, TClassProdutoBaseComGrade& resultado, TModoProprietario modo);
  bool FBuscaPorTipoChave(int tipoChave, const QString& codigo, TClassProdutoBase& resultado,
                          TModoProprietario modo);
  bool FBuscaCodigoAbreviado(const QString& codigo, TClassProdutoBase& resultado);
  bool FBuscaPelaOrdemConfigurada(QString codigo, bool somenteCodBarra, TClassProdutoBase& resultado,
                                  TModoProprietario modo);

private:
  // Statements 1 to 3: the PRODUTO column shown as `Referencia`, the name of
  // the typed value's parameter, the longest text searched (0: any), and the
  // search's kind (1 compares the zero-filled code).
  struct TColunaPesquisa {
    QString referencia, parametro;
    int tamanhoMaximo, tipoPesquisa;
  };
  bool buscarPorColuna(const QString& codigo, TClassProdutoBase& resultado, TModoProprietario modo,
                       const TColunaPesquisa& coluna);
  // Opens the statement with the ownership filter of the mode in place of
  // {dono} and the typed value; true when it returned a row.
  bool abrirBusca(TQueryBdeDbExpress& q, const QString& sql, const TValoresParametros& valores,
                  TModoProprietario modo);
};

class TClassCarregaImagem {
public:
  // Shows the product's photo (or the default photo stored under 'ZZZZZZ')
  // when PARACAD.PESQUISAMOSTRAFOTOPROD is "S"; otherwise, or without a
  // photo, the image stays empty. A photo that decodes neither as a bitmap nor
  // as a JPEG leaves it empty and tells the user.
  static void PCarregaFotoProduto(TConexaoBanco* conexao, const QString& codProd, const QString& descricao,
                                  QLabel* imagem);
};

} // namespace pesquisaproduto
